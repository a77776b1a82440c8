#pragma once
// Coins after a losing streak, paid for a rewarded video. The offer and its
// text are set when the popup is activated, so a claim pressed during the
// entry animation stands. After a video that paid nothing only "No" is left.
#include <cstdint>

#include "ui/BasePopup.h"

namespace mg {
class Text;
}

class PopupFreeGift : public BasePopup {
 public:
  static constexpr float kHideAfterClaim = 0.8f;
  static constexpr int64_t kPriceMultiple = 5;  // of the ranged monster's price

  // Set by the template.
  mg::Text* _coinText = nullptr;
  mg::GameObject* _claimVideoButton = nullptr;
  mg::GameObject* _noButton = nullptr;

  void OnEnable() override;
  void OnClickClaimByVideo();
  void OnClickNo();

  int64_t coinReward() const { return _coinReward; }
  bool isClaimed() const { return _isClaimed; }
  int64_t offerId() const { return _offerId; }

 private:
  int64_t _coinReward = 0;
  int64_t _offerId = 0;
  bool _isClaimed = false;
  bool _paid = false;
};
