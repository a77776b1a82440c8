// The daily wheel's counts and timers on a stepped clock, the home button's
// countdown and dot, and the wheel popup against the local test ad network.
#include <gtest/gtest.h>

#include <string>

#include "AdsHudFixture.h"
#include "data/StringConstant.h"
#include "platform/ui/PrizeWheel.h"
#include "platform/ui/Text.h"
#include "ui/LuckySpinController.h"
#include "ui/NoticePopup.h"
#include "ui/PopupDailyLuckyWheel.h"
#include "ui/RewardPopup.h"

namespace {

using D = TestAdNetwork::Directive;

// Borrows the HUD's own spin controller, so the tests act on the objects the scene runs. MoveClock
// jumps the clock by minutes; the Tick or Play after it runs the frames in which the controller
// notices what has become due.
class LuckySpinTest : public AdsHudFixture {
 protected:
  void SetUp() override {
    AdsHudFixture::SetUp();
    spin_ = ui_->dailyLuckySpinController;
    ASSERT_NE(spin_, nullptr);
  }
  // Null when no daily wheel is open, so callers assert the result before using it.
  PopupDailyLuckyWheel* Wheel() { return dynamic_cast<PopupDailyLuckyWheel*>(OpenOf(PopupType::DAILY_SPIN_POPUP)); }
  PopupDailyLuckyWheel* OpenWheel() {
    spin_->OnClickShowSpin();
    Play(0.5f);
    return Wheel();
  }
  std::string TimeText() { return spin_->_timeText->text; }
  // Minutes until the free spin comes back.
  double FreeWait() { return (spin_->nextTimeDailyFreeLuckySpin - Now()).TotalMinutes(); }
  // Reads the profile back from the store instead of the live object, which shows what would
  // survive a kill. A missing or unparsable entry gives a default PlayerData, not a failure here.
  PlayerData Saved() {
    auto json = mg::ParseJson(store_.GetString(StringConstant::key_PlayerData, ""));
    return json ? PlayerData::FromJson(*json) : PlayerData{};
  }
  // A restart after `minutes` away: the HUD's start sets the counts up again.
  void Restart(double minutes) {
    // The clock moves first so that Init sees the whole absence. No frame is run here; tests that
    // care about the first one add Tick() themselves.
    MoveClock(minutes);
    spin_->Init(nullptr);
  }

  LuckySpinController* spin_ = nullptr;
};

TEST(LuckySpinCountdown, ShowsTheSpansMinutesAndSecondsOnly) {
  struct Case {
    double seconds;
    const char* text;
  };
  // Whole hours are dropped and the rest is cut to whole seconds: 7 h 5 min 30 s is 25530 s, which
  // leaves 330 s after seven hours, shown as 05:30.
  const Case cases[] = {
      {8 * 3600, "00:00"},          // the hours are not shown
      {8 * 3600 - 0.02, "59:59"},   // a frame later
      {7 * 3600 + 5 * 60 + 30, "05:30"},
      {3600 + 5 * 60 + 30, "05:30"},
      {59 * 60 + 59.99, "59:59"},   // seconds are truncated
      {0, "00:00"},
      {-90, "00:00"},               // never a negative time
  };
  for (const Case& c : cases)
    EXPECT_EQ(LuckySpinController::FormatCountdown({c.seconds}), c.text) << c.seconds;
}

TEST_F(LuckySpinTest, NewProfileHasAFreeSpinDueAndEveryVideoSpin) {
  EXPECT_EQ(profile().availableDailySpinFree, 1);
  EXPECT_EQ(profile().availableDailySpinVideo, 5);
  EXPECT_TRUE(spin_->dotShown());
  EXPECT_FALSE(spin_->timeBoardShown());
  EXPECT_FALSE(profile().nextTimeDailyLuckySpin.empty());
  EXPECT_LE(FreeWait(), 0);
  EXPECT_EQ(Saved().nextTimeDailyLuckySpin, profile().nextTimeDailyLuckySpin) << "stored at once";
}

// Follows one eight-hour wait through frames, a restart and the last seconds. The steps add up, so
// changing one duration shifts each later expectation.
TEST_F(LuckySpinTest, FreeSpinComesBackAfterEightHours) {
  spin_->SpinByFree();
  EXPECT_EQ(Saved().availableDailySpinFree, 0) << "a kill must not give the spin back";
  EXPECT_EQ(TimeText(), "00:00");  // 8 h 00 min 00 s left
  Play(0.25f);
  EXPECT_EQ(TimeText(), "59:59");
  EXPECT_TRUE(spin_->timeBoardShown());
  EXPECT_FALSE(spin_->dotShown());
  MoveClock(54 + 29.0 / 60);  // 7 h 05 min 30.7 s left after the frame
  Tick();
  EXPECT_EQ(TimeText(), "05:30");
  Restart(4 * 60);  // a restart keeps the countdown
  EXPECT_EQ(profile().availableDailySpinFree, 0);
  EXPECT_TRUE(spin_->timeBoardShown());
  // About 3 h 5 min 30.7 s remain at this point, so 185 minutes leave 30.7 s. The quarter second
  // played next makes that roughly 30.45, cut to 00:30.
  MoveClock(3 * 60 + 5.0);  // 31 s short
  Play(0.25f);
  EXPECT_EQ(TimeText(), "00:30");
  EXPECT_EQ(profile().availableDailySpinFree, 0);
  // Passes the deadline by about half a second, so the refill must come from a running frame,
  // without another Init.
  MoveClock(31.0 / 60);
  Play(0.25f);
  EXPECT_EQ(profile().availableDailySpinFree, 1);
  EXPECT_TRUE(spin_->dotShown());
  EXPECT_FALSE(spin_->timeBoardShown());
  Play(0.25f);
  EXPECT_EQ(profile().availableDailySpinFree, 1) << "refills to the maximum, not beyond";
}

// Five spins at the same moment must still refill one at a time. Stopping 0.1 minute, or six
// seconds, short of each hour leaves more room than the frames use up, so the first Tick of each
// round must give nothing.
TEST_F(LuckySpinTest, VideoSpinsComeBackOnePerHour) {
  for (int i = 0; i < 5; ++i) spin_->SpinByVideo();
  EXPECT_EQ(profile().availableDailySpinVideo, 0);
  EXPECT_EQ(Saved().availableDailySpinVideo, 0);
  for (int hour = 1; hour <= 5; ++hour) {
    MoveClock(59.9);
    Tick();
    EXPECT_EQ(profile().availableDailySpinVideo, hour - 1);
    MoveClock(0.1);
    Tick();
    EXPECT_EQ(profile().availableDailySpinVideo, hour);
  }
  // Two more hours at the full count would add two spins if the maximum did not hold.
  MoveClock(120);
  Play(0.25f);
  EXPECT_EQ(profile().availableDailySpinVideo, 5) << "never beyond the maximum";
}

TEST_F(LuckySpinTest, VideoSpinsComeBackOnePerHourAcrossRestarts) {
  for (int i = 0; i < 5; ++i) spin_->SpinByVideo();
  Restart(60);  // the start and its first frame give one between them, not one each
  Tick();
  EXPECT_EQ(profile().availableDailySpinVideo, 1);
  // The tolerance of 0.05 minute is three seconds, enough for the frame just run. A wait near zero
  // would mean the hour just paid for could be paid again.
  EXPECT_NEAR((spin_->nextTimeDailyVideoLuckySpin - Now()).TotalMinutes(), 60, 0.05);
  // Two half-hour absences must add up to one spin. If Init began a new hour at each start, the
  // second restart would still find 30 minutes to wait.
  Restart(30);
  Tick();
  EXPECT_EQ(profile().availableDailySpinVideo, 1);
  Restart(30);
  Tick();
  EXPECT_EQ(profile().availableDailySpinVideo, 2);
  // Closing the wheel sets the counts up again; that gives nothing more either.
  spin_->Init(nullptr);
  Tick();
  EXPECT_EQ(profile().availableDailySpinVideo, 2);
  // The profile's text and the controller's time must name the same moment, since the next start
  // reads the text.
  EXPECT_EQ(profile().nextTimeDailyLuckySpinVideo, spin_->nextTimeDailyVideoLuckySpin.ToText());
}

// Video deadlines fall at 60, 120, 180 minutes and so on. After 150 minutes two have passed and
// the third is 30 away; after 481 minutes six more have passed, and 2 + 6 is held to 5. The free
// spin's single deadline is at 480.
TEST_F(LuckySpinTest, LongAbsenceGivesOneVideoSpinPerHourAwayAndTheFreeOne) {
  spin_->SpinByFree();
  for (int i = 0; i < 5; ++i) spin_->SpinByVideo();
  Restart(150);  // two whole hours, as a running game would have given
  EXPECT_EQ(profile().availableDailySpinVideo, 2);
  EXPECT_EQ(profile().availableDailySpinFree, 0);
  Tick();
  EXPECT_EQ(profile().availableDailySpinVideo, 2);
  EXPECT_NEAR((spin_->nextTimeDailyVideoLuckySpin - Now()).TotalMinutes(), 30, 0.05) << "the hour runs on";
  Restart(5 * 60 + 31);  // 8 h 1 min after the free spin
  Tick();
  EXPECT_EQ(profile().availableDailySpinVideo, 5) << "never beyond the maximum";
  EXPECT_EQ(profile().availableDailySpinFree, 1);
  EXPECT_TRUE(spin_->dotShown());
}

TEST_F(LuckySpinTest, ClockMovedBackNeverWaitsLongerThanTheDelay) {
  spin_->SpinByFree();
  spin_->SpinByVideo();
  // Against a clock set back a day, the old deadlines would be 32 and 25 hours away. Each wait
  // must be cut to its own delay, 480 or 60 minutes.
  MoveClock(-24 * 60);
  Tick();
  EXPECT_LE(FreeWait(), 480.0);
  // The lower bound shows that the wait is cut to the full delay and not dropped, which would hand
  // out a free spin for turning the clock back.
  EXPECT_GT(FreeWait(), 479.9);
  EXPECT_LE((spin_->nextTimeDailyVideoLuckySpin - Now()).TotalMinutes(), 60.0);
  // The same when the clock went back while the game was closed.
  MoveClock(-24 * 60);
  spin_->Init(nullptr);
  EXPECT_LE(FreeWait(), 480.0);
  EXPECT_EQ(profile().nextTimeDailyLuckySpin, spin_->nextTimeDailyFreeLuckySpin.ToText());
}

TEST_F(LuckySpinTest, UnreadableTimesAreDueNow) {
  struct Case {
    const char* name;
    const char* freeText;
    const char* videoText;
  };
  const Case cases[] = {
      {"no such day", "02/30/2024 10:00:00", "02/30/2024 10:00:00"},
      {"day first", "13/01/2024 10:00:00", "31/12/2025 10:00:00"},
      {"garbage", "soon", "12:00"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    profile().availableDailySpinFree = 0;
    // Starts below the maximum so that the result tells one spin from a full refill: a time taken
    // as due now gives 2 + 1 = 3, not 5.
    profile().availableDailySpinVideo = 2;
    profile().nextTimeDailyLuckySpin = c.freeText;
    profile().nextTimeDailyLuckySpinVideo = c.videoText;
    const int errors = mg::Log::Count(mg::LogLevel::Error);
    spin_->Init(nullptr);
    // One error for each of the two texts. The name searched for below is also the start of the
    // video field's name, so either message matches.
    EXPECT_EQ(mg::Log::Count(mg::LogLevel::Error), errors + 2);
    EXPECT_NE(mg::Log::LastLine().find("nextTimeDailyLuckySpin"), std::string::npos) << mg::Log::LastLine();
    EXPECT_EQ(profile().availableDailySpinFree, 1);
    EXPECT_EQ(profile().availableDailySpinVideo, 3);
    EXPECT_TRUE(spin_->dotShown());
    // The bad text must be replaced by a readable one, or the next start would report it and pay
    // again.
    EXPECT_TRUE(mg::DateTime::Parse(profile().nextTimeDailyLuckySpin).has_value());
  }
}

// Amounts are 20 * (index + 1), doubled once per level: at level 7 the first is 20 * 128 = 2560.
// Labels round to one decimal and drop a zero, so 15360 reads 15.4K and 40960 reads 41K.
TEST_F(LuckySpinTest, SegmentsGrowWithTheLevel) {
  struct Case {
    int32_t level;
    std::vector<int64_t> amounts;
    std::vector<std::string> labels;
  };
  const Case cases[] = {
      {0, {20, 40, 60, 80, 100, 120, 140, 160}, {"20", "40", "60", "80", "100", "120", "140", "160"}},
      {7, {2560, 5120, 7680, 10240, 12800, 15360, 17920, 20480},
       {"2.6K", "5.1K", "7.7K", "10.2K", "12.8K", "15.4K", "17.9K", "20.5K"}},
      {10, {20480, 40960, 61440, 81920, 102400, 122880, 143360, 163840},
       {"20.5K", "41K", "61.4K", "81.9K", "102.4K", "122.9K", "143.4K", "163.8K"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    // The level is set while the wheel is closed, and each case closes it again, so each opening
    // has to build its segments anew.
    profile().levelProgress = c.level;
    PopupDailyLuckyWheel* wheel = OpenWheel();
    ASSERT_NE(wheel, nullptr);
    std::vector<int64_t> amounts;
    std::vector<std::string> labels;
    for (size_t i = 0; i < wheel->_luckyWheel->segments.size(); ++i) {
      const mg::PrizeWheelSegment& s = wheel->_luckyWheel->segments[i];
      EXPECT_EQ(s.id, PopupDailyLuckyWheel::kCoinSegment);
      amounts.push_back(s.amount);
      labels.push_back(wheel->_luckyWheel->views[i].label->text);
    }
    EXPECT_EQ(amounts, c.amounts);
    EXPECT_EQ(labels, c.labels);
    wheel->Hide(0);
    Play(0.5f);
  }
  // Doubling this often cannot fit in 64 bits; the amount must stop at the largest value and not
  // wrap round.
  EXPECT_EQ(PopupDailyLuckyWheel::SegmentAmount(INT32_MAX, 0), INT64_MAX);
}

TEST_F(LuckySpinTest, FreeSpinPaysItsStopSegmentThroughTheRewardPopup) {
  profile().levelProgress = 7;
  PopupDailyLuckyWheel* wheel = OpenWheel();
  ASSERT_NE(wheel, nullptr);
  EXPECT_EQ(wheel->_freeSpinTimeText->text, "Free Spin");
  EXPECT_EQ(wheel->_videoSpinTimeText->text, "5/5");
  wheel->OnClickSpinFree();
  EXPECT_TRUE(wheel->_luckyWheel->IsSpinning());
  EXPECT_EQ(profile().availableDailySpinFree, 0);
  wheel->OnClickSpinFree();  // while spinning: nothing
  EXPECT_EQ(profile().availableDailySpinFree, 0);
  Play(mg::PrizeWheel::kSpinSeconds + 0.5f);
  auto* reward = dynamic_cast<RewardPopup*>(OpenOf(PopupType::REWARD_POPUP));
  ASSERT_NE(reward, nullptr);
  ASSERT_EQ(reward->rewards().size(), 1u);
  const int32_t stop = wheel->_luckyWheel->stopIndex();
  // The stop is random, so the expected prize is worked out from its index: index 2 gives 2560 * 3
  // = 7680.
  EXPECT_EQ(reward->rewards()[0].detailInfo.amount, 2560 * (stop + 1));
  EXPECT_TRUE(reward->doubleShown());
  EXPECT_NE(Wheel(), nullptr) << "the wheel stays open beneath";
  EXPECT_EQ(wheel->_freeSpinTimeText->text.size(), 5u);  // a countdown now
  // Read after the popup has opened, so the difference measures the claim alone, which pays the
  // single amount even though doubling is on offer.
  const int64_t before = coins();
  reward->OnClickClaim();
  EXPECT_EQ(coins(), before + 2560 * (stop + 1));
  Play(0.5f);
  wheel->Hide(0);
  Play(0.5f);
  EXPECT_TRUE(spin_->timeBoardShown()) << "closed with the free spin used";
  // Closing must take the wheel's listener off again; one left behind could make a later press
  // count twice.
  EXPECT_EQ(wheel->onClickFreeSpin.CodeListenerCount(), 0);
}

// The count drops on the press, before the video's outcome is known, and a skipped or failed video
// does not return it. The cases share one open wheel, so the count runs 5, 4, 3, 2.
TEST_F(LuckySpinTest, VideoSpinIsConsumedOnPressAndSpinsOnlyWhenPaid) {
  struct Case {
    const char* name;
    D directive;
    bool spins;
  };
  const Case cases[] = {{"earned", D::Earn, true}, {"skipped", D::Skip, false}, {"failed", D::Fail, false}};
  PopupDailyLuckyWheel* wheel = OpenWheel();
  ASSERT_NE(wheel, nullptr);
  int32_t left = 5;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    net_.Queue(c.directive);
    wheel->OnClickSpinVideo();
    EXPECT_EQ(profile().availableDailySpinVideo, --left);
    Play(5.5f);
    // By now the spin may be running or already over with its reward open, so either one counts as
    // having spun.
    EXPECT_EQ(wheel->_luckyWheel->IsSpinning() || OpenOf(PopupType::REWARD_POPUP) != nullptr, c.spins);
    Play(mg::PrizeWheel::kSpinSeconds);
    if (auto* reward = dynamic_cast<RewardPopup*>(OpenOf(PopupType::REWARD_POPUP))) {
      reward->OnClickClaim();
      Play(0.5f);
    }
    EXPECT_EQ(OpenOf(PopupType::REWARD_POPUP), nullptr);
    Play(1.5f);  // the next video loads
  }
  EXPECT_NE(wheel->_videoSpinTimeText->text.find("2/5\n"), std::string::npos) << wheel->_videoSpinTimeText->text;
}

// Both refusals give the same notice, even when a video is ready but no spin is left. Neither may
// use up a spin, request an ad or start the wheel.
TEST_F(LuckySpinTest, VideoSpinWithoutVideoOrSpinsShowsTheNotice) {
  PopupDailyLuckyWheel* wheel = OpenWheel();
  ASSERT_NE(wheel, nullptr);
  struct Case {
    const char* name;
    int32_t spins;
    bool videoReady;
  };
  const Case cases[] = {{"no video", 5, false}, {"no spin left", 0, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    profile().availableDailySpinVideo = c.spins;
    if (!c.videoReady) net_.Queue(D::Unavailable);
    const int32_t requests = ads_->requests();
    wheel->OnClickSpinVideo();
    auto* notice = dynamic_cast<NoticePopup*>(OpenOf(PopupType::NOTICE_POPUP));
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(notice->_textNotice->text, "REWARDED VIDEO IS NOT READY !!!");
    EXPECT_EQ(profile().availableDailySpinVideo, c.spins) << "nothing consumed";
    EXPECT_EQ(ads_->requests(), requests);
    EXPECT_FALSE(wheel->_luckyWheel->IsSpinning());
    Play(2.5f);
  }
}

}  // namespace

namespace {

TEST_F(LuckySpinTest, WheelDestroyedMidSpinWithItsSceneStaysQuiet) {
  PopupDailyLuckyWheel* wheel = OpenWheel();
  ASSERT_NE(wheel, nullptr);
  wheel->OnClickSpinFree();
  Play(1.0f);
  ASSERT_TRUE(wheel->_luckyWheel->IsSpinning());
  bool finished = false;
  // The listener writes to a local by reference, so the scene has to be destroyed inside the test
  // body, while that local still exists.
  wheel->_luckyWheel->finishedEvent().AddListener(this, "Seen", [&finished](int32_t) { finished = true; });
  net_.DropScene();
  // The wheel and spin_ go with the scene and must not be touched after this; only the local flag
  // is checked.
  scene_.reset();  // a restart or a kill tears everything down mid-spin
  EXPECT_FALSE(finished) << "nothing may be opened or paid while the scene is destroyed";
}

}  // namespace
