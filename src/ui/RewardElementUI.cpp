#include "ui/RewardElementUI.h"

#include "data/ConfigManager.h"
#include "platform/Tween.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "ui/FormatStringUltilities.h"

namespace {

void SetShown(mg::GameObject* go, bool on) {
  if (go) go->SetActive(on);
}

}  // namespace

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
}

void RewardElementUI::SetAmountText(const std::string& amountText) {
  mg::DOPunchScale(transform(), {0.1f, 0.1f, 0.1f}, 0.3f, 10, 1);
  if (_amountText) _amountText->text = amountText;
}
