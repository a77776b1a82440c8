/*
 * Turns the minutes away into a coin offer and pays it through PlayerManager. Init works out the
 * amount, the bar's target and the offer id, OnShow runs the bar to that target, and the two
 * collect handlers settle the offer. Init must come before the popup is shown, because everything
 * after it reads the values it stored. _isClaimed locks both handlers from the first accepted
 * press until the popup hides or a video ends unpaid.
 */
#include "ui/PopupOffline.h"

#include <algorithm>

#include "data/Coins.h"
#include "data/ConfigManager.h"
#include "data/PlayerManager.h"
#include "platform/Tween.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "services/AdsManager.h"
#include "ui/FormatStringUltilities.h"

// A negative time or cap counts as 0 minutes. With level 1, 90 minutes and a cap of 60, m is 60
// and the exponent 3, so the reward is 60 x 8 = 480.
int64_t PopupOffline::RewardFor(int32_t levelProgress, int64_t minutes, int64_t maxMinutes) {
  const int64_t m = std::max<int64_t>(0, std::min(minutes, maxMinutes));
  // 2^(level + 1) x 2m; the exponent is held in 32 bits before it saturates.
  const int64_t exponent = std::clamp<int64_t>(int64_t{levelProgress} + 2, 0, INT32_MAX);
  return PowerOfTwoTimesSaturating(static_cast<int32_t>(exponent), m);
}

void PopupOffline::ShowButtons(bool normal, bool doubled) {
  if (_claimButton) _claimButton->SetActive(normal);
  if (_claimDoubleButton) _claimDoubleButton->SetActive(doubled);
  // Alone, the plain collect moves to the middle.
  if (auto* rect = _claimButton ? _claimButton->GetComponent<mg::RectTransform>() : nullptr)
    rect->anchoredPosition.x = doubled ? -buttonSpread : 0;
}

void PopupOffline::Init(int64_t offlineMinutes) {
  _isClaimed = false;
  _doublePaid = false;
  _doubleGone = false;
  // Taken anew on each Init, before either button can be pressed, since both handlers pay under
  // it.
  _offerId = PlayerManager::Instance ? PlayerManager::Instance->NewOfferId() : 0;
  ShowButtons(true, true);
  const GameConfig config = ConfigManager::Instance ? ConfigManager::Instance->gameConfig : GameConfig{};
  _minCoin = config.minOffilneReward;
  _maxCoin = config.maxOffilneReward;
  if (minCoinText) minCoinText->text = std::to_string(_minCoin);
  if (maxCoinText) maxCoinText->text = std::to_string(_maxCoin);
  const int64_t width = _maxCoin - _minCoin;
  if (rewardSlider) {
    rewardSlider->minValue = 0;
    // A zero-width bar is drawn full rather than as an empty range.
    rewardSlider->maxValue = width > 0 ? static_cast<float>(width) : 1.0f;
    rewardSlider->SetValueWithoutNotify(0);
  }
  if (coinRewardText) coinRewardText->text = "";
  _offlineMinutes = offlineMinutes;
  // The two configured limits act as minutes here, besides being the numbers on the labels. With
  // limits 10 and 120 and 70 minutes away, the bar spans 110 and stops at 60. Under 10 minutes the
  // bar stays empty, though RewardFor still counts those minutes.
  const int64_t m = std::min(offlineMinutes, _maxCoin);
  const int32_t level = PlayerManager::Instance ? PlayerManager::Instance->playerData.levelProgress : 0;
  _rewardCoin = RewardFor(level, offlineMinutes, _maxCoin);
  _sliderValue = width > 0 ? static_cast<float>(std::max<int64_t>(0, m - _minCoin)) : 1.0f;
}

void PopupOffline::OnShow() {
  BasePopup::OnShow();
  if (!rewardSlider) {
    if (coinRewardText) coinRewardText->text = "+" + FormatStringUltilities::FormatCoinToKMB(_rewardCoin);
    return;
  }
  mg::Slider* bar = rewardSlider;
  // The bar is moved without notifying, so the animation steps do not run the slider's change
  // listeners. The amount is written when the tween completes, which is why the branch without a
  // bar has to write it directly.
  mg::DOTween::To(
      bar->gameObject->handle(), [bar] { return bar->value(); }, [bar](float v) { bar->SetValueWithoutNotify(v); },
      _sliderValue, kBarSeconds)
      .OnComplete([this] {
        if (coinRewardText) coinRewardText->text = "+" + FormatStringUltilities::FormatCoinToKMB(_rewardCoin);
      });
}

void PopupOffline::OnClickCollectNormal() {
  if (_isClaimed) return;
  // Set before paying and hiding, so a second press returns at once.
  _isClaimed = true;
  ShowButtons(false, false);
  if (PlayerManager::Instance) PlayerManager::Instance->PayOffer(_offerId, CoinReason::OFFLINE, _rewardCoin);
  Hide(0);
}

void PopupOffline::OnClickCollectDouble() {
  AdsManager* ads = AdsManager::Instance;
  if (_isClaimed || _doubleGone || !ads) return;
  _isClaimed = true;
  ShowButtons(false, false);
  // The events belong to the shared AdsManager. Listeners left there by another offer would
  // otherwise run for this video too.
  ads->onRewardedVideoAdsCompleted.RemoveAllListeners();
  ads->onRewardedVideoAdsCompleted.AddListener(this, "CollectDouble", [this] {
    _doublePaid = true;
    if (PlayerManager::Instance)
      PlayerManager::Instance->PayOffer(_offerId, CoinReason::REWARD_DOUBLE, MultiplyCoinsSaturating(2, _rewardCoin));
    if (coinRewardText && coinRewardText->transform().parent())
      mg::DOPunchScale(*coinRewardText->transform().parent(), mg::Vec3::One() * 0.2f, 0.5f, 10, 1);
    Hide(kHideAfterDouble);
  });
  // Unpaid (left early, failed, not ready): the popup goes back to the
  // player with the plain collect; the doubled one is gone for this opening.
  auto giveBack = [this] {
    // When the close event follows a paid video, this keeps the popup claimed while it waits to
    // hide.
    if (_doublePaid) return;
    _isClaimed = false;
    _doubleGone = true;
    ShowButtons(true, false);
  };
  ads->onRewardedVideoAdsClosed.RemoveAllListeners();
  ads->onRewardedVideoAdsClosed.AddListener(this, "DoubleClosed", giveBack);
  ads->ShowRewardedVideoAds("claim_x2_reward");
  // No video started, so both listeners are dropped; left in place, they would pay this offer when
  // some later video completes.
  if (!ads->isShowing()) {
    ads->onRewardedVideoAdsCompleted.RemoveListener(this, "CollectDouble");
    ads->onRewardedVideoAdsClosed.RemoveListener(this, "DoubleClosed");
    giveBack();
  }
}
