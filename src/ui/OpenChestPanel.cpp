/*
 * Plays the chest opening and hands out its gifts. InitData resets the panel, builds one hidden
 * card per gift and pays the whole list; OnShow then starts Opening, a routine whose waits set the
 * beat for the tweens it launches. The routine and the light's tween callbacks share _cards, which
 * holds handles that are looked up again at each use because a card can be gone by then. Reveal
 * ends each flight, and the last one brings in the claim button, whose click just closes the
 * panel.
 */
#include "ui/OpenChestPanel.h"

#include <algorithm>

#include "data/ConfigManager.h"
#include "platform/Scene.h"
#include "platform/Tween.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "rewards/RewardPayout.h"
#include "ui/MonsterCardInfo.h"
#include "ui/RewardElementUI.h"

namespace {

void SetScale(mg::GameObject* go, float s) {
  if (go) go->transform().localScale = mg::Vec3::One() * s;
}

void SetShown(mg::GameObject* go, bool on) {
  if (go) go->SetActive(on);
}

// The map is const, so operator[] is not available; a missing key gives an empty name instead of
// an exception.
std::string Sprite(const std::map<int32_t, std::string>& map, int32_t key) {
  auto it = map.find(key);
  return it == map.end() ? "" : it->second;
}

}  // namespace

// Must run before OnShow, since Opening works on the cards made here. It also serves a reused
// panel: flags, chest, light and old cards go back to the start first. Each call draws a new offer
// id and pays, so call it once per chest.
void OpenChestPanel::InitData(const std::vector<RewardDetailInfo>& rewards) {
  _isClaimed = false;
  _revealed = 0;
  // An opening still running from an earlier use would go on indexing _cards while the list is
  // rebuilt below.
  StopAllRoutines();
  SetShown(_claimButton, false);
  SetShown(_fxOpenChest, false);
  SetShown(_chestClose, true);
  SetShown(_chestOpen, false);
  if (_light) _light->gameObject->SetActive(false);

  for (mg::ObjectHandle h : _cards)
    if (mg::GameObject* go = scene().Find(h)) scene().Destroy(go);
  _cards.clear();

  _rewards = rewards;
  _numOfGift = static_cast<int32_t>(_rewards.size());
  for (size_t i = 0; i < _rewards.size(); ++i) {
    const RewardDetailInfo& gift = _rewards[i];
    mg::GameObject* card = nullptr;
    // A monster gift with no monster builder set falls through to the common card, so it still
    // gets an icon and an amount.
    if (gift.type == RewardType::MONSTER && _monsterReward) {
      card = _monsterReward(&transform(), static_cast<int>(i));
      const ConfigManager* config = ConfigManager::Instance;
      auto* info = card->GetComponent<MonsterCardInfo>();
      // The count check keeps at() from throwing; a monster id without a config leaves the card as
      // its builder made it.
      if (config && info && config->monsterConfigs.count(gift.monsterId)) {
        const auto& form = config->monsterConfigs.at(gift.monsterId);
        info->InitInfo(gift.monsterId, form.name, form.avatar, Sprite(config->gameConfig.monsterTypeIcons, form.type),
                       Sprite(config->gameConfig.raritySprites, form.rarity));
      }
      for (mg::Transform* c : card->transform().children())
        if (c->gameObject->name == "kindIcon")
          if (auto* icon = c->gameObject->GetComponent<mg::Image>()) icon->sprite = RewardElementUI::KindIconOf(gift.monsterId);
    } else if (_commonReward) {
      card = _commonReward(&transform(), static_cast<int>(i));
      const auto& children = card->transform().children();
      if (children.size() > 0)
        if (auto* image = children[0]->gameObject->GetComponent<mg::Image>())
          image->sprite = RewardElementUI::IconOf(gift.type, gift.monsterId);
      if (children.size() > 1)
        if (auto* text = children[1]->gameObject->GetComponent<mg::Text>()) text->text = std::to_string(gift.amount);
    }
    // With no builder for it a gift gets no card but is still paid below, so _cards can be shorter
    // than _rewards. Indices in Opening and Reveal count cards, not gifts.
    if (!card) continue;
    card->transform().localPosition = mg::Vec3::Zero();
    if (auto* rect = card->GetComponent<mg::RectTransform>()) rect->anchoredPosition = {0, 0};
    // Scale 0 keeps the card out of sight under the panel until step 5 of Opening moves it into
    // the row.
    SetScale(card, 0);
    _cards.push_back(card->handle());
  }
  // Paid now, not as the cards are revealed: a kill during the opening must not lose a gift.
  _offerId = RewardPayout::NewOfferId();
  RewardPayout::PayGifts(_rewards, _offerId);
}

void OpenChestPanel::OnShow() {
  BasePopup::OnShow();
  StartRoutine(Opening());
}

void OpenChestPanel::ShowClaimButton() {
  if (!_claimButton) return;
  _claimButton->SetActive(true);
  mg::DOScale(_claimButton->transform(), 1.0f, 0.3f).SetEase(mg::Ease::OutBounce);
}

// The waits before the first light add up to 1.0 + 0.5 + 0.3 + 0.2 + 0.1 = 2.1 s, and a flight
// takes 0.8 s, which gives the 2.9 s of the first reveal. Changing any wait here shifts every
// reveal after it. Tweens run alongside the routine, so a wait may be shorter than the tween
// before it, as in step 4.
mg::Routine OpenChestPanel::Opening() {
  // 1. The burst appears and the closed chest shakes.
  SetShown(_fxOpenChest, true);
  SetScale(_claimButton, 0);
  SetScale(_fxOpenChest, 1);
  if (_chestClose) mg::DOPunchScale(_chestClose->transform(), {0.1f, 0.1f, 0.1f}, 0.95f, 2, 1);
  co_await mg::Wait(1.0f);
  // 2. The burst floods the screen.
  if (_fxOpenChest) mg::DOScale(_fxOpenChest->transform(), kBurstScale, 0.5f);
  co_await mg::Wait(0.5f);
  // 3. Behind the flash the chest opens.
  SetShown(_chestClose, false);
  SetShown(_chestOpen, true);
  co_await mg::Wait(0.3f);
  // 4. The flash fades away.
  if (_fxOpenChest) mg::DOScale(_fxOpenChest->transform(), 0.0f, 0.3f);
  co_await mg::Wait(0.2f);
  // 5. The (still transparent) cards take their places in the row.
  const size_t n = _cards.size();
  const float step = kCardWidth + kCardGap;
  // Beyond five cards, scale and spacing shrink together so the row keeps the width of five. With
  // 8 cards shrink is 5 / 8 = 0.625 and the spacing 200 x 0.625 = 125, so card 0 sits at (0 - 3.5)
  // x 125 = -437.5 and card 7 at +437.5.
  const float shrink = n > static_cast<size_t>(kRowFits) ? static_cast<float>(kRowFits) / static_cast<float>(n) : 1.0f;
  for (size_t i = 0; i < n; ++i) {
    mg::GameObject* card = scene().Find(_cards[i]);
    if (!card) continue;
    if (_horizontalContainer) card->transform().SetParent(&_horizontalContainer->transform(), false);
    SetScale(card, shrink);
    if (auto* rect = card->GetComponent<mg::RectTransform>())
      rect->anchoredPosition = {(static_cast<float>(i) - 0.5f * static_cast<float>(n - 1)) * step * shrink, 0};
  }
  co_await mg::Wait(0.1f);
  // The button otherwise comes from the last Reveal, which an empty list does not reach; without
  // this line the panel could not be claimed or closed.
  if (n == 0) ShowClaimButton();
  // 6. The light carries each gift out of the chest.
  for (size_t i = 0; i < n; ++i) {
    mg::GameObject* card = scene().Find(_cards[i]);
    if (_light && card && _chestOpen) {
      mg::RectTransform* chestRect = _chestOpen->GetComponent<mg::RectTransform>();
      auto* cardRect = card->GetComponent<mg::RectTransform>();
      _light->gameObject->SetActive(true);
      _light->transform().localScale = mg::Vec3::Zero();
      // Both in the light's parent's units: the chest is its sibling, the card sits in the row.
      _light->anchoredPosition = chestRect ? chestRect->anchoredPosition : mg::Vec2{};
      const mg::Vec2 target =
          (_horizontalContainer ? _horizontalContainer->anchoredPosition : mg::Vec2{}) + cardRect->anchoredPosition;
      mg::DOScale(_light->transform(), kLightScale, 0.8f);
      mg::DOTween::To(
          _light->gameObject->handle(), [this] { return _light->anchoredPosition; },
          [this](mg::Vec2 p) { _light->anchoredPosition = p; }, target, 0.8f)
          .OnComplete([this, i] { Reveal(i); });
    } else {
      // Nothing to fly: reveal on the same beat.
      co_await mg::Wait(0.8f);
      // This branch waits 0.8 + 0.3 = 1.1 s in all, the same as a flight, so a missing light or
      // card does not shift the gifts after it.
      Reveal(i);
      co_await mg::Wait(0.3f);
      continue;
    }
    // The next card's light leaves 1.1 s after this one did (while this one is still flying).
    co_await mg::Wait(1.1f);
  }
}

// Runs when the light reaches card i. The button test comes first and looks at the index alone, so
// a last card that has been destroyed still brings up the claim button.
void OpenChestPanel::Reveal(size_t i) {
  if (i + 1 == _cards.size()) ShowClaimButton();
  if (mg::GameObject* card = i < _cards.size() ? scene().Find(_cards[i]) : nullptr)
    if (auto* group = card->GetComponent<mg::CanvasGroup>()) group->alpha = 1;
  ++_revealed;
  if (_light) {
    mg::RectTransform* light = _light;
    // The light is gone 0.8 + 0.2 = 1.0 s after it left, just before the next flight switches it
    // on again at 1.1 s. A longer fade would hide the light in the middle of the next flight.
    mg::DOScale(light->transform(), 0.0f, 0.2f).OnComplete([light] { light->gameObject->SetActive(false); });
  }
}

// Pays nothing, as InitData has done that. The flag goes up before Hide, so a second press is
// ignored and the back key may close the panel from here on.
void OpenChestPanel::OnClickClaim() {
  if (_isClaimed) return;
  _isClaimed = true;
  Hide(0);
}
