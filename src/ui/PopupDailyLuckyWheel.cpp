/*
 * Runs the daily wheel from button to reward. Show fills the segments for the current level, and a
 * free click, or a video watched to its reward, leads to StartSpin, whose finish calls
 * OnReceivedRewarded with the segment's index. The click events tell listeners that a spin is
 * being used, as the counts in the player data are only read here. Update meanwhile redraws both
 * counters from those counts and the controller's next spin times.
 */
#include "ui/PopupDailyLuckyWheel.h"

#include <algorithm>

#include "data/Coins.h"
#include "data/ConfigManager.h"
#include "data/PlayerManager.h"
#include "platform/Clock.h"
#include "platform/Scene.h"
#include "platform/Tween.h"
#include "platform/ui/PrizeWheel.h"
#include "platform/ui/Text.h"
#include "services/AdsManager.h"
#include "data/StringConstant.h"
#include "ui/FormatStringUltilities.h"
#include "ui/LuckySpinController.h"
#include "ui/NoticePopup.h"
#include "ui/PopupManager.h"
#include "ui/RewardPopup.h"
#include "ui/UIManager.h"

namespace {

PlayerData* Profile() { return PlayerManager::Instance ? &PlayerManager::Instance->playerData : nullptr; }

// Returns a copy, because the fallback is a temporary; Update takes it once per call and reuses
// it.
GameConfig Config() { return ConfigManager::Instance ? ConfigManager::Instance->gameConfig : GameConfig{}; }

LuckySpinController* Controller() {
  return UIManager::Instance ? UIManager::Instance->dailyLuckySpinController : nullptr;
}

}  // namespace

// The sum is made in 64 bits so that the highest level does not overflow, then clamped to what the
// int32_t parameter can hold, with levels below -1 giving exponent 0. Level 3, index 2 gives 2^4 x
// 30 = 480.
int64_t PopupDailyLuckyWheel::SegmentAmount(int32_t levelProgress, int32_t index) {
  const int64_t exponent = std::clamp<int64_t>(int64_t{levelProgress} + 1, 0, INT32_MAX);
  return PowerOfTwoTimesSaturating(static_cast<int32_t>(exponent), 10 * (int64_t{index} + 1));
}

void PopupDailyLuckyWheel::ScaleButtons(float to) {
  for (mg::GameObject* b : {_spinFreeButton, _spinVideoButton})
    if (b) mg::DOScale(b->transform(), to, kButtonTween);
}

void PopupDailyLuckyWheel::Show() {
  BasePopup::Show();
  for (mg::GameObject* b : {_spinFreeButton, _spinVideoButton}) {
    if (!b) continue;
    // A button tween still running from the last showing would overwrite the scale set on the next
    // line, so it is finished first. The reset itself is needed when the popup closed with its
    // buttons shrunk to 0.
    mg::DOComplete(b->transform());
    b->transform().localScale = mg::Vec3::One();
  }
  InitReward();
}

// Drops every click listener, so whoever counts the spins has to subscribe again for the next
// showing.
void PopupDailyLuckyWheel::OnHide() {
  BasePopup::OnHide();
  onClickFreeSpin.RemoveAllListeners();
  onClickVideoSpin.RemoveAllListeners();
}

// The amount is stored in the segment along with its label, and OnReceivedRewarded pays from
// there, so the player gets the figure the wheel showed even if the level has changed since.
void PopupDailyLuckyWheel::InitReward() {
  if (!_luckyWheel) return;
  const PlayerData* p = Profile();
  const int32_t level = p ? p->levelProgress : 0;
  for (size_t a = 0; a < _luckyWheel->segments.size(); ++a) {
    mg::PrizeWheelSegment& s = _luckyWheel->segments[a];
    s.id = kCoinSegment;
    s.amount = SegmentAmount(level, static_cast<int32_t>(a));
    s.label = FormatStringUltilities::FormatCoinToKMB(s.amount);
  }
  _luckyWheel->Redraw();
}

void PopupDailyLuckyWheel::StartSpin() {
  if (!_luckyWheel) return;
  // The listener is in place before Spin starts, so the finish cannot be missed.
  _luckyWheel->ReplaceFinishedEvent().AddListener(this, "OnReceivedRewarded",
                                                  [this](int32_t i) { OnReceivedRewarded(i); });
  _luckyWheel->Spin();
}

void PopupDailyLuckyWheel::OnClickSpinFree() {
  const PlayerData* p = Profile();
  // These checks come before the event is raised, so a press while the wheel turns does not use up
  // a spin.
  if (!p || p->availableDailySpinFree <= 0 || !_luckyWheel || _luckyWheel->IsSpinning()) return;
  ScaleButtons(0);
  onClickFreeSpin.Invoke();
  StartSpin();
}

// With no spin left or no video ready a notice is shown; a missing or turning wheel is ignored
// silently. The buttons shrink when the video pays, not at the click, so a video without a reward
// leaves them in place.
void PopupDailyLuckyWheel::OnClickSpinVideo() {
  const PlayerData* p = Profile();
  AdsManager* ads = AdsManager::Instance;
  if (!p || p->availableDailySpinVideo <= 0 || !ads || !ads->IsVideoLoaded()) {
    UIManager* ui = UIManager::Instance;
    auto* notice = ui && ui->popupManager
                       ? ui->popupManager->Show<NoticePopup>(PopupType::NOTICE_POPUP)
                       : nullptr;
    if (notice) {
      // The text and delay must be set before Show, because the notice uses the delay for its own
      // closing once it is shown.
      notice->InitData(StringConstant::text_noticeNotReadyRewardedVideo, kNoticeSeconds);
      notice->gameObject->SetActive(true);
      notice->Show();
    }
    return;
  }
  if (!_luckyWheel || _luckyWheel->IsSpinning()) return;
  // Consumed before the video: a video that pays nothing loses the spin.
  onClickVideoSpin.Invoke();
  // The ads manager's event is shared with other offers, such as the free gift; a listener left
  // from one of them would pay out on this video too.
  ads->onRewardedVideoAdsCompleted.RemoveAllListeners();
  ads->onRewardedVideoAdsCompleted.AddListener(this, "SpinAfterVideo", [this] {
    ScaleButtons(0);
    StartSpin();
  });
  ads->ShowRewardedVideoAds("spin_video_lucky");
}

void PopupDailyLuckyWheel::OnReceivedRewarded(int32_t index) {
  // Comes before the early returns, so the buttons grow back even when no reward popup can be
  // opened.
  ScaleButtons(1);
  UIManager* ui = UIManager::Instance;
  if (!ui || !ui->popupManager || !_luckyWheel || index < 0 ||
      index >= static_cast<int32_t>(_luckyWheel->segments.size()))
    return;
  auto* reward = ui->popupManager->Show<RewardPopup>(PopupType::REWARD_POPUP);
  if (!reward) return;
  RewardConfig coins;
  coins.detailInfo.type = RewardType::COIN;
  coins.detailInfo.amount = _luckyWheel->segments[static_cast<size_t>(index)].amount;
  reward->isShowDoubleReward = true;
  // Each spin is an offer of its own: its plain or doubled claim pays once.
  reward->InitData({coins}, PlayerManager::Instance ? PlayerManager::Instance->NewOfferId() : 0, CoinReason::DAILY_WHEEL);
  reward->gameObject->SetActive(true);
  reward->Show();
}

void PopupDailyLuckyWheel::UpdateFreeSpinTime(const std::string& text) {
  if (_freeSpinTimeText) _freeSpinTimeText->text = text;
}

void PopupDailyLuckyWheel::UpdateVideoSpinTime(const std::string& text) {
  const PlayerData* p = Profile();
  if (!_videoSpinTimeText || !p) return;
  // The count stands on the first line, such as 2/5, with the countdown below it in smaller type.
  _videoSpinTimeText->text = "<size=100%>" + std::to_string(p->availableDailySpinVideo) + "/" +
                             std::to_string(Config().maxDailySpinVideo) + "\n<size=80%>" + text;
}

void PopupDailyLuckyWheel::Update() {
  const PlayerData* p = Profile();
  LuckySpinController* c = Controller();
  mg::Clock* clock = mg::Svc().clock;
  if (!p || !c || !clock) return;
  const GameConfig config = Config();
  // The next spin times are compared with UTC, so the device's time zone does not affect the
  // countdown. A count at its maximum has no countdown and shows a fixed text instead.
  const mg::DateTime now = clock->UtcNow();
  if (p->availableDailySpinVideo < config.maxDailySpinVideo) {
    UpdateVideoSpinTime(LuckySpinController::FormatCountdown(c->nextTimeDailyVideoLuckySpin - now));
  } else if (_videoSpinTimeText) {
    _videoSpinTimeText->text = std::to_string(config.maxDailySpinVideo) + "/" + std::to_string(config.maxDailySpinVideo);
  }
  if (p->availableDailySpinFree < config.maxDailySpinFree)
    UpdateFreeSpinTime(LuckySpinController::FormatCountdown(c->nextTimeDailyFreeLuckySpin - now));
  else
    UpdateFreeSpinTime("Free Spin");
}
