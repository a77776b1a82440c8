#pragma once
// The daily wheel's counts and timers, kept in the profile so they run while
// the game is closed. Free spins come back one delay after use (the count
// refills to its maximum once the time has come); video spins come back one
// per delay up to their maximum. Keeps the home spin button's countdown board
// and notification dot up to date and opens the wheel popup.
//
// Times are UTC texts "MM/dd/yyyy HH:mm:ss". An unreadable one is due now
// (one error line); one more than its delay ahead (the clock was moved back)
// is re-armed from now. Consuming a spin saves the profile at once.
#include <cstdint>
#include <string>

#include "platform/DateTime.h"
#include "platform/GameObject.h"

namespace mg {
class Text;
}
class BasePopup;
class PopupDailyLuckyWheel;

class LuckySpinController : public mg::Behaviour {
 public:
  // Set by the HUD.
  mg::GameObject* _timeBoard = nullptr;  // countdown board on the spin button
  mg::Text* _timeText = nullptr;         // free-spin countdown
  mg::GameObject* _notiObj = nullptr;    // dot: a free spin is waiting

  mg::DateTime nextTimeDailyFreeLuckySpin;
  mg::DateTime nextTimeDailyVideoLuckySpin;

  // The span's minutes and seconds components ("mm:ss"; hours are not
  // shown), never negative.
  static std::string FormatCountdown(mg::TimeSpan remaining);

  void Init(BasePopup* popup);
  void OnClickShowSpin();
  void SpinByFree();
  void SpinByVideo();
  void SetNextTimeFreeSpin();
  void SetNextTimeVideoSpin();

  void Update() override;

  bool dotShown() const;
  bool timeBoardShown() const;

 private:
  void ShowDot(bool on);
  // The stored text as a time: unreadable is now, too far ahead is re-armed.
  mg::DateTime ReadTime(std::string& text, int32_t delayMinutes, const char* field);
  void KeepWithinDelay(mg::DateTime& next, std::string& text, int32_t delayMinutes);
  // The video spins due by now, up to the maximum; the due time moves on by
  // one delay for each.
  void GiveBackVideoSpins();
  void Save();
};
