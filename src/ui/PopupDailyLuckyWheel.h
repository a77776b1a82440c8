#pragma once
// The daily wheel: eight coin segments growing with the level, a free spin
// button and a video spin button with their counters. A finished spin hands
// its segment's coins to the reward popup (with the doubled claim on offer);
// the wheel stays open beneath it.
#include <cstdint>
#include <string>

#include "platform/Event.h"
#include "ui/BasePopup.h"

namespace mg {
class PrizeWheel;
class Text;
}  // namespace mg

class PopupDailyLuckyWheel : public BasePopup {
 public:
  static constexpr int32_t kCoinSegment = -1;
  static constexpr float kButtonTween = 0.2f;
  static constexpr float kNoticeSeconds = 1.5f;

  // Set by the template.
  mg::PrizeWheel* _luckyWheel = nullptr;
  mg::Text* _freeSpinTimeText = nullptr;
  mg::Text* _videoSpinTimeText = nullptr;
  mg::GameObject* _spinFreeButton = nullptr;
  mg::GameObject* _spinVideoButton = nullptr;

  mg::MyEvent onClickFreeSpin;
  mg::MyEvent onClickVideoSpin;

  // Segment a's coins: 10 x (a + 1) x 2^(levelProgress + 1), saturated.
  static int64_t SegmentAmount(int32_t levelProgress, int32_t index);

  void Show() override;
  void OnHide() override;
  void InitReward();
  void OnClickSpinFree();
  void OnClickSpinVideo();
  void OnReceivedRewarded(int32_t id);
  void UpdateFreeSpinTime(const std::string& text);
  void UpdateVideoSpinTime(const std::string& text);

  void Update() override;

 private:
  void ScaleButtons(float to);
  void StartSpin();
};
