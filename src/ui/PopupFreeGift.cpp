/*
 * Offers coins for watching a video. OnEnable fixes the amount and the offer id, and the claim
 * button starts a video whose completed event pays them and hides the popup. Of the two flags,
 * _isClaimed blocks a second press and _paid tells the closed handler whether the coins were
 * given.
 */
#include "ui/PopupFreeGift.h"

#include "data/Coins.h"
#include "data/PlayerManager.h"
#include "platform/ui/Text.h"
#include "services/AdsManager.h"
#include "ui/FormatStringUltilities.h"
#include "ui/UIManager.h"

void PopupFreeGift::OnEnable() {
  // On activation, not after the entry animation: a claim pressed during it
  // must not be reset (the gift would pay twice).
  _isClaimed = false;
  _paid = false;
  // Computed once here, so the sum paid is the sum shown; a price of 100 gives 500.
  _coinReward = MultiplyCoinsSaturating(kPriceMultiple, UIManager::RangedPrice());
  _offerId = PlayerManager::Instance ? PlayerManager::Instance->NewOfferId() : 0;
  if (_coinText) _coinText->text = FormatStringUltilities::FormatCoinToKMB(_coinReward);
  if (_claimVideoButton) _claimVideoButton->SetActive(true);
  if (_noButton) _noButton->SetActive(true);
}

void PopupFreeGift::OnClickClaimByVideo() {
  AdsManager* ads = AdsManager::Instance;
  if (_isClaimed || !ads) return;
  _isClaimed = true;
  ads->onRewardedVideoAdsCompleted.RemoveAllListeners();
  ads->onRewardedVideoAdsCompleted.AddListener(this, "ClaimGift", [this] {
    _paid = true;
    if (PlayerManager::Instance) PlayerManager::Instance->PayOffer(_offerId, CoinReason::FREE_GIFT, _coinReward);
    Hide(kHideAfterClaim);
  });
  // A video that paid nothing leaves only "No".
  auto unpaid = [this] {
    // A paid popup is already hiding itself, so its button stays.
    if (_paid) return;
    if (_claimVideoButton) _claimVideoButton->SetActive(false);
  };
  ads->onRewardedVideoAdsClosed.RemoveAllListeners();
  ads->onRewardedVideoAdsClosed.AddListener(this, "GiftClosed", unpaid);
  ads->ShowRewardedVideoAds("freegift");
  // With no video on screen the events may not come, so the listeners are taken off and the unpaid
  // ending runs directly.
  if (!ads->isShowing()) {
    ads->onRewardedVideoAdsCompleted.RemoveListener(this, "ClaimGift");
    ads->onRewardedVideoAdsClosed.RemoveListener(this, "GiftClosed");
    unpaid();
  }
}

void PopupFreeGift::OnClickNo() { Hide(0); }
