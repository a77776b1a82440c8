#pragma once
// Coins for the time away. Init sets the offer from the minutes away; the bar
// runs to the counted time once the entry animation ends, then the amount
// shows. Collect pays once; the doubled collect pays twice after a rewarded
// video, and a video that paid nothing leaves the plain collect (the doubled
// one is gone for this opening).
#include <cstdint>

#include "ui/BasePopup.h"

namespace mg {
class Slider;
class Text;
}  // namespace mg

class PopupOffline : public BasePopup {
 public:
  static constexpr float kBarSeconds = 0.5f;
  static constexpr float kHideAfterDouble = 1.0f;

  // Set by the template.
  mg::Text* coinRewardText = nullptr;
  mg::Text* minCoinText = nullptr;
  mg::Text* maxCoinText = nullptr;
  mg::Slider* rewardSlider = nullptr;
  mg::GameObject* _claimButton = nullptr;
  mg::GameObject* _claimDoubleButton = nullptr;
  float buttonSpread = 220;  // x of the two buttons when both show

  // The coins `minutes` away earn at `levelProgress`, counting at most
  // `maxMinutes`: m x 2^(levelProgress + 2), saturated; never below 0.
  static int64_t RewardFor(int32_t levelProgress, int64_t minutes, int64_t maxMinutes);

  void Init(int64_t offlineMinutes);
  void OnShow() override;
  void OnClickCollectNormal();
  void OnClickCollectDouble();

  int64_t offlineMinutes() const { return _offlineMinutes; }
  int64_t rewardCoin() const { return _rewardCoin; }
  float sliderValue() const { return _sliderValue; }
  bool isClaimed() const { return _isClaimed; }
  int64_t offerId() const { return _offerId; }

 private:
  void ShowButtons(bool normal, bool doubled);

  int64_t _offlineMinutes = 0;
  int64_t _rewardCoin = 0;
  int64_t _offerId = 0;  // the plain and the doubled collect pay as this one offer
  int64_t _minCoin = 0;
  int64_t _maxCoin = 0;
  float _sliderValue = 0;
  bool _isClaimed = false;
  bool _doublePaid = false;
  bool _doubleGone = false;  // a video paid nothing: only the plain collect is left
};
