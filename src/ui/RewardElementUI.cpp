/*
 * Fills reward cards and lays them out in a row. ShowRow places the slots and calls Init on each
 * used card, and Init chooses the backgrounds and effects and takes its sprite names from the
 * configuration through IconOf and KindIconOf. Parts the template left unset are skipped.
 */
#include "ui/RewardElementUI.h"

#include "data/ConfigManager.h"
#include "platform/Tween.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "ui/FormatStringUltilities.h"
#include "ui/WidgetFactory.h"

namespace {

void SetShown(mg::GameObject* go, bool on) {
  if (go) go->SetActive(on);
}

}  // namespace

// Gives an empty name when the configuration or the entry is missing. monsterId is ignored for
// coins and chests, whose table is keyed by the number of the reward type.
std::string RewardElementUI::IconOf(RewardType rewardType, int32_t monsterId) {
  const ConfigManager* config = ConfigManager::Instance;
  if (!config) return "";
  if (rewardType == RewardType::COIN || rewardType == RewardType::CHEST) {
    auto it = config->gameConfig.rewardTypeList.find(static_cast<int32_t>(rewardType));
    return it == config->gameConfig.rewardTypeList.end() ? "" : it->second;
  }
  auto it = config->monsterConfigs.find(monsterId);
  return it == config->monsterConfigs.end() ? "" : it->second.avatar;
}

void RewardElementUI::Init(RewardType rewardType, int64_t amount, int32_t monsterId) {
  const bool coins = rewardType == RewardType::COIN;
  SetShown(_normalBg, coins);
  SetShown(_fxFront, coins);
  SetShown(_specialBg, !coins);
  SetShown(_fxBack, !coins);
  SetShown(_glowFrame, !coins);
  if (_amountText) _amountText->text = FormatStringUltilities::FormatCoinToKMB(amount);
  if (_iconImg) _iconImg->sprite = IconOf(rewardType, monsterId);
  if (_kindIcon) {
    const bool monster = rewardType == RewardType::MONSTER;
    _kindIcon->gameObject->SetActive(monster);
    if (monster) _kindIcon->sprite = KindIconOf(monsterId);
  }
}

std::string RewardElementUI::KindIconOf(int32_t monsterId) {
  const ConfigManager* config = ConfigManager::Instance;
  // Without a configuration the iterator is a mere placeholder; the config test in the next line
  // comes first so that it is never compared.
  auto it = config ? config->monsterConfigs.find(monsterId) : std::map<int32_t, MonsterScriptable>::const_iterator{};
  // An unknown monster id ends up with the ranged icon, as does any type other than 1.
  const bool melee = config && it != config->monsterConfigs.end() && it->second.type == 1;
  return melee ? WidgetFactory::kIconMelee : WidgetFactory::kIconRange;
}

void RewardElementUI::ShowRow(mg::Transform& container, const std::vector<RewardConfig>& rewards, float step) {
  const auto& slots = container.children();
  const size_t count = rewards.size();
  for (size_t i = 0; i < slots.size(); ++i) {
    mg::GameObject* slot = slots[i]->gameObject;
    slot->SetActive(i < count);
    // For three rewards and a step of 220 the cards stand at -220, 0 and 220; for two, at -110 and
    // 110. The count becomes a float before 1 is subtracted, because an unsigned 0 would wrap
    // around.
    if (auto* rect = slot->GetComponent<mg::RectTransform>())
      rect->anchoredPosition = {(static_cast<float>(i) - 0.5f * (static_cast<float>(count) - 1.0f)) * step, 0};
    if (i >= count) continue;
    const RewardDetailInfo& d = rewards[i].detailInfo;
    if (auto* card = slot->GetComponent<RewardElementUI>()) card->Init(d.type, d.amount, d.monsterId);
    // The card stays invisible until the caller scales it up, so each user of ShowRow must run
    // that animation.
    slot->transform().localScale = mg::Vec3{};  // popped in by the popup
  }
}

// The text is shown as given, so the caller formats the amount first.
void RewardElementUI::SetAmountText(const std::string& amountText) {
  mg::DOPunchScale(transform(), {0.1f, 0.1f, 0.1f}, 0.3f, 10, 1);
  if (_amountText) _amountText->text = amountText;
}
