/*
 * Takes a list of rewards from display to payout. InitData stores the entries and fills the cards,
 * OnEnable shrinks the parts around them, OnShow grows everything in turn, and one of the two
 * claim handlers pays and hides. Both handlers pay under the offer id given to InitData.
 * _isClaimed guards them and also answers ClosesOnBack, so it is reset on each opening and after
 * an unpaid video.
 */
#include "ui/RewardPopup.h"

#include "data/Coins.h"
#include "platform/Tween.h"
#include "platform/ui/RectTransform.h"
#include "rewards/RewardPayout.h"
#include "services/AdsManager.h"
#include "ui/FormatStringUltilities.h"
#include "ui/OpenChestPanel.h"
#include "ui/PopupManager.h"
#include "ui/RewardElementUI.h"
#include "ui/UIManager.h"

namespace {

void SetScale(mg::GameObject* go, float s) {
  if (go) go->transform().localScale = mg::Vec3::One() * s;
}

void SetX(mg::GameObject* go, float x) {
  if (auto* rect = go ? go->GetComponent<mg::RectTransform>() : nullptr) rect->anchoredPosition.x = x;
}

}  // namespace

bool RewardPopup::doubleShown() const { return _claimVideoButton && _claimVideoButton->activeSelf(); }

// With a spread of 220 the buttons stand at -220 and 220; when the double is off, the plain claim
// moves to 0.
void RewardPopup::ShowDoubleButton(bool on) {
  if (_claimVideoButton) _claimVideoButton->SetActive(on);
  SetX(_claimButton, on ? -buttonSpread : 0);
  SetX(_claimVideoButton, buttonSpread);
}

void RewardPopup::InitData(const std::vector<RewardConfig>& rewards, int64_t offerId, CoinReason reason) {
  _rewards = rewards;
  _offerId = offerId;
  _reason = reason;
  _doublePaid = false;
  if (_rewardContainer) {
    RewardElementUI::ShowRow(*_rewardContainer, _rewards, cardStep);
    const auto& slots = _rewardContainer->children();
    for (size_t i = 0; i < slots.size() && i < _rewards.size(); ++i)
      mg::DOScale(*slots[i], 1.0f, 0.3f).SetDelay(static_cast<float>(i) * 0.2f);
  }
  const bool ready = AdsManager::Instance && AdsManager::Instance->IsVideoLoaded();
  // Decided once, here: a video that becomes ready later does not bring the button back. The empty
  // test comes first because it protects the access to the first entry.
  ShowDoubleButton(!_rewards.empty() && _rewards[0].detailInfo.type == RewardType::COIN && ready &&
                   isShowDoubleReward);
}

// The parts set to zero here are grown again in OnShow. The cards are not among them, since
// ShowRow has already put them at zero.
void RewardPopup::OnEnable() {
  _isClaimed = false;
  SetScale(_title, 0);
  SetScale(_claimButton, 0);
  SetScale(_rewardDecoration, 0);
}

void RewardPopup::OnShow() {
  BasePopup::OnShow();
  _isClaimed = false;
  if (_title) mg::DOScale(_title->transform(), 1.0f, 0.3f);
  if (_rewardDecoration) mg::DOScale(_rewardDecoration->transform(), 1.0f, 0.3f).SetDelay(0.2f);
  if (_rewardContainer) {
    const auto& slots = _rewardContainer->children();
    for (size_t i = 0; i < slots.size(); ++i)
      mg::DOScale(*slots[i], 1.0f, 0.2f).SetDelay(0.5f + static_cast<float>(i) * 0.2f).SetEase(mg::Ease::OutBounce);
  }
  // The button starts 0.2 seconds after the last reward card has finished. With two rewards the
  // cards start at 0.5 and 0.7, the second ends at 0.9, and the button starts at 1.1.
  if (_claimButton)
    mg::DOScale(_claimButton->transform(), 1.0f, 0.3f).SetDelay(0.7f + 0.2f * static_cast<float>(_rewards.size()));
}

void RewardPopup::OnClickClaim() {
  if (_isClaimed) return;
  _isClaimed = true;
  std::vector<RewardConfig> chests;
  RewardPayout::PayAll(_rewards, _offerId, _reason, &chests);
  UIManager* ui = UIManager::Instance;
  auto* chest = chests.empty() || !ui || !ui->popupManager
                    ? nullptr
                    : ui->popupManager->Show<OpenChestPanel>(PopupType::OPENCHEST_POPUP);
  if (!chest) {
    Hide(0);
    return;
  }
  // The chest popup arrives inactive, so it is filled and listened to before it is activated and
  // shown. This popup hides only when the chest popup does, so whoever waits for its close
  // continues after the chests.
  chest->InitData(RewardPayout::DrawChests(chests));
  chest->onHideEvent.AddListener(this, "HideRewards", [this](BasePopup*) { Hide(0); });
  chest->gameObject->SetActive(true);
  chest->Show();
}

void RewardPopup::OnClickClaimByVideo() {
  AdsManager* ads = AdsManager::Instance;
  if (_isClaimed || !ads || _rewards.empty()) return;
  ads->onRewardedVideoAdsCompleted.RemoveAllListeners();
  // The amount is read when the video completes, so _rewards must not change while it plays. The
  // first card then shows the same doubled figure that was paid.
  ads->onRewardedVideoAdsCompleted.AddListener(this, "ClaimDouble", [this] {
    _doublePaid = true;
    const int64_t doubled = MultiplyCoinsSaturating(2, _rewards[0].detailInfo.amount);
    RewardPayout::PayCoins(doubled, _offerId, CoinReason::REWARD_DOUBLE);
    if (_rewardContainer && !_rewardContainer->children().empty())
      if (auto* card = _rewardContainer->children()[0]->gameObject->GetComponent<RewardElementUI>())
        card->SetAmountText(FormatStringUltilities::FormatCoinToKMB(doubled));
    Hide(kHideAfterDouble);
  });
  // A video that paid nothing (left early, failed) gives the popup back to the
  // player: the plain claim works, the offer is gone for this opening.
  ads->onRewardedVideoAdsClosed.RemoveAllListeners();
  ads->onRewardedVideoAdsClosed.AddListener(this, "DoubleClosed", [this] {
    // After a paid video the claim stays locked during the delay before hiding.
    if (_doublePaid) return;
    _isClaimed = false;
    ShowDoubleButton(false);
  });
  ads->ShowRewardedVideoAds("claim_x2_reward");
  // The claim is locked only once a video is really showing; otherwise the plain claim remains
  // usable.
  if (ads->isShowing()) {
    _isClaimed = true;
  } else {
    // Not ready: the notice says so; the offer goes, the plain claim stays.
    ads->onRewardedVideoAdsCompleted.RemoveListener(this, "ClaimDouble");
    // With both listeners gone, a video started elsewhere cannot settle this offer.
    ads->onRewardedVideoAdsClosed.RemoveListener(this, "DoubleClosed");
    ShowDoubleButton(false);
  }
}
