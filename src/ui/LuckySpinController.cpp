/*
 * Keeps the daily wheel's free and video spins: when each is due, how many are left, and the dot
 * or countdown on the HUD button. The counters and the due times as text live in the player's
 * profile, while the two DateTime members are working copies that must change together with that
 * text. Init loads them and runs again each time the wheel popup closes; Update gives back spins
 * as they fall due. The popup's click events lead to SpinByFree and SpinByVideo, which start a new
 * wait, take one spin and save.
 */
#include "ui/LuckySpinController.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "data/ConfigManager.h"
#include "data/PlayerManager.h"
#include "platform/Clock.h"
#include "platform/KeyValueStore.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/ui/Text.h"
#include "ui/PopupDailyLuckyWheel.h"
#include "ui/PopupManager.h"
#include "ui/UIManager.h"

namespace {

PlayerData* Profile() { return PlayerManager::Instance ? &PlayerManager::Instance->playerData : nullptr; }

// Without a ConfigManager the defaults of GameConfig apply, so callers need no null check.
GameConfig Config() { return ConfigManager::Instance ? ConfigManager::Instance->gameConfig : GameConfig{}; }

mg::DateTime Now() {
  mg::Clock* clock = mg::Svc().clock;
  return clock ? clock->UtcNow() : mg::DateTime{};
}

}  // namespace

std::string LuckySpinController::FormatCountdown(mg::TimeSpan remaining) {
  // Whole seconds, truncated as a span's components are; a span already
  // over reads 00:00 rather than a negative time.
  const double total = std::max(0.0, std::floor(remaining.TotalSeconds()));
  // The cap keeps the cast within int64_t. With both parts taken modulo 60, the text needs 6 of
  // the 8 bytes: 125.9 s reads "02:05".
  const auto seconds = static_cast<int64_t>(std::min(total, 9.0e15));
  char buf[8];
  std::snprintf(buf, sizeof buf, "%02d:%02d", static_cast<int>(seconds / 60 % 60), static_cast<int>(seconds % 60));
  return buf;
}

// The dot and the countdown board exclude each other: one is on exactly when the other is off.
void LuckySpinController::ShowDot(bool on) {
  if (_notiObj) _notiObj->SetActive(on);
  if (_timeBoard) _timeBoard->SetActive(!on);
}

bool LuckySpinController::dotShown() const { return _notiObj && _notiObj->activeSelf(); }
bool LuckySpinController::timeBoardShown() const { return _timeBoard && _timeBoard->activeSelf(); }

void LuckySpinController::Save() {
  if (PlayerManager::Instance) PlayerManager::Instance->SavePlayerData();
}

// Limits a due time to one delay from now and rewrites the text with it. With a delay of 30
// minutes, a time of 12:00 read at 09:00 becomes 09:30; one already past is left alone.
void LuckySpinController::KeepWithinDelay(mg::DateTime& next, std::string& text, int32_t delayMinutes) {
  const mg::DateTime now = Now();
  if ((next - now).TotalMinutes() <= static_cast<double>(delayMinutes)) return;
  // The clock went back: otherwise the wait could grow by days.
  next = now.AddMinutes(delayMinutes);
  text = next.ToText();
}

mg::DateTime LuckySpinController::ReadTime(std::string& text, int32_t delayMinutes, const char* field) {
  std::optional<mg::DateTime> parsed = mg::DateTime::Parse(text);
  if (!parsed) {
    mg::Log::Error(std::string("profile: ") + field + " \"" + text +
                   "\" is not a MM/dd/yyyy HH:mm:ss time; the spin is due now");
    text = Now().ToText();
    // Parsed back from the text instead of taken from the clock, so the returned time and the
    // stored one agree to the same precision. This relies on ToText writing a form that Parse
    // accepts.
    return *mg::DateTime::Parse(text);
  }
  mg::DateTime next = *parsed;
  KeepWithinDelay(next, text, delayMinutes);
  return next;
}

void LuckySpinController::Init(BasePopup*) {
  PlayerData* p = Profile();
  if (!p) return;
  const GameConfig config = Config();
  if (p->nextTimeDailyLuckySpin.empty()) {
    // A new player's free spin is due at once.
    p->nextTimeDailyLuckySpin = Now().ToText();
    Save();
    if (mg::KeyValueStore* store = mg::Svc().store) store->Flush();
  }
  // An empty text means no video spin has been taken yet, so the player gets the full number and
  // there is no due time to read.
  if (p->nextTimeDailyLuckySpinVideo.empty()) {
    p->availableDailySpinVideo = config.maxDailySpinVideo;
  } else {
    nextTimeDailyVideoLuckySpin =
        ReadTime(p->nextTimeDailyLuckySpinVideo, config.delayNextSpinMinute, "nextTimeDailyLuckySpinVideo");
    GiveBackVideoSpins();
  }
  nextTimeDailyFreeLuckySpin =
      ReadTime(p->nextTimeDailyLuckySpin, config.delayNextSpinFreeMinute, "nextTimeDailyLuckySpin");
  // Still waiting and below the cap: show the time left. Otherwise a spin is there or has just
  // fallen due, and the code below adds it if the cap allows.
  if (Now() < nextTimeDailyFreeLuckySpin && p->availableDailySpinFree < config.maxDailySpinFree) {
    ShowDot(false);
    if (_timeText) _timeText->text = FormatCountdown(nextTimeDailyFreeLuckySpin - Now());
    return;
  }
  if (p->availableDailySpinFree < config.maxDailySpinFree) ++p->availableDailySpinFree;
  ShowDot(true);
}

void LuckySpinController::Update() {
  PlayerData* p = Profile();
  if (!p) return;
  const GameConfig config = Config();
  const mg::DateTime now = Now();
  // At the cap there is nothing to wait for, so the countdown rests until a free spin is used.
  if (p->availableDailySpinFree < config.maxDailySpinFree) {
    KeepWithinDelay(nextTimeDailyFreeLuckySpin, p->nextTimeDailyLuckySpin, config.delayNextSpinFreeMinute);
    const mg::TimeSpan remaining = nextTimeDailyFreeLuckySpin - now;
    if (_timeText) _timeText->text = FormatCountdown(remaining);
    if (remaining.TotalSeconds() <= 0) {
      ++p->availableDailySpinFree;
      ShowDot(true);
    }
  }
  if (p->availableDailySpinVideo < config.maxDailySpinVideo) {
    KeepWithinDelay(nextTimeDailyVideoLuckySpin, p->nextTimeDailyLuckySpinVideo, config.delayNextSpinMinute);
    GiveBackVideoSpins();
  }
}

void LuckySpinController::GiveBackVideoSpins() {
  PlayerData* p = Profile();
  const GameConfig config = Config();
  const mg::DateTime now = Now();
  if (!p || p->availableDailySpinVideo >= config.maxDailySpinVideo || now < nextTimeDailyVideoLuckySpin) return;
  // Counted from the due time, not from now: one per delay whether the game
  // ran meanwhile or not, and a start followed by a frame gives one, not two.
  const int32_t missing = config.maxDailySpinVideo - std::max(p->availableDailySpinVideo, 0);
  const double delay = static_cast<double>(std::max(config.delayNextSpinMinute, 0));
  // With a delay of 30, a due time of 10:00 and now 11:10, floor(70 / 30) + 1 = 3 spins are due.
  // If 4 are missing, 3 come back and the next is due at 11:30. A delay of 0 returns all that are
  // missing at once.
  const double due = delay > 0 ? std::floor((now - nextTimeDailyVideoLuckySpin).TotalMinutes() / delay) + 1 : missing;
  // The smaller value is picked as a double before the cast, so a very long absence cannot
  // overflow int32_t.
  const int32_t back = static_cast<int32_t>(std::min(due, static_cast<double>(missing)));
  p->availableDailySpinVideo = std::max(p->availableDailySpinVideo, 0) + back;
  nextTimeDailyVideoLuckySpin = nextTimeDailyVideoLuckySpin.AddMinutes(delay * back);
  p->nextTimeDailyLuckySpinVideo = nextTimeDailyVideoLuckySpin.ToText();
}

void LuckySpinController::SetNextTimeFreeSpin() {
  nextTimeDailyFreeLuckySpin = Now().AddMinutes(Config().delayNextSpinFreeMinute);
  if (PlayerData* p = Profile()) p->nextTimeDailyLuckySpin = nextTimeDailyFreeLuckySpin.ToText();
}

void LuckySpinController::SetNextTimeVideoSpin() {
  nextTimeDailyVideoLuckySpin = Now().AddMinutes(Config().delayNextSpinMinute);
  if (PlayerData* p = Profile()) p->nextTimeDailyLuckySpinVideo = nextTimeDailyVideoLuckySpin.ToText();
}

void LuckySpinController::SpinByFree() {
  PlayerData* p = Profile();
  if (!p) return;
  SetNextTimeFreeSpin();
  --p->availableDailySpinFree;
  ShowDot(false);
  if (_timeText) _timeText->text = FormatCountdown(nextTimeDailyFreeLuckySpin - Now());
  Save();  // a killed game must not give the spin back
}

void LuckySpinController::SpinByVideo() {
  PlayerData* p = Profile();
  if (!p) return;
  // The wait restarts with each video spin: with a delay of 30, spins at 10:00 and 10:10 make the
  // next due at 10:40.
  SetNextTimeVideoSpin();
  --p->availableDailySpinVideo;
  Save();
}

void LuckySpinController::OnClickShowSpin() {
  UIManager* ui = UIManager::Instance;
  if (!ui || !ui->popupManager) return;
  auto* popup = ui->popupManager->Show<PopupDailyLuckyWheel>(PopupType::DAILY_SPIN_POPUP);
  if (!popup) return;
  popup->onClickFreeSpin.RemoveAllListeners();
  popup->onClickFreeSpin.AddListener(this, "SpinByFree", [this] { SpinByFree(); });
  popup->onClickVideoSpin.RemoveAllListeners();
  popup->onClickVideoSpin.AddListener(this, "SpinByVideo", [this] { SpinByVideo(); });
  // Only this object's own listener is removed, as others may listen for the closing too. Without
  // the removal, each opening of a reused popup could add another Init call.
  popup->onHideEvent.RemoveListener(this, "Init");
  popup->onHideEvent.AddListener(this, "Init", [this](BasePopup* p) { Init(p); });
  popup->gameObject->SetActive(true);
  popup->Show();
}
