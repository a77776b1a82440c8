// Offline earnings and the free gift on a stepped clock, against the local
// test ad network.
#include <gtest/gtest.h>

#include <climits>
#include <optional>
#include <string>

#include "AdsHudFixture.h"
#include "board/HomeManager.h"
#include "data/StringConstant.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "ui/PopupFreeGift.h"
#include "ui/PopupOffline.h"

namespace {

using D = TestAdNetwork::Directive;

// Each test sets the profile or the stored timestamp, calls one of the two checks on home_, and
// reads back the popup the HUD opened for it. The clock moves with Play, so the order of a check,
// a reading of Now() and a Play matters.
class OfflineRewardsTest : public AdsHudFixture {
 protected:
  void SetUp() override {
    AdsHudFixture::SetUp();
    // Only its two checks are used: inactive, it never starts a desk reload.
    home_ = scene_->CreateObject("HomeManager", nullptr, false)->AddComponent<HomeManager>();
    hud_->GetComponent<UIManager>()->ListenTo(*home_);  // made after the HUD's first frame
  }
  // A null from OpenOf stays null through the cast, so null here means that no such popup is open.
  PopupOffline* Offline() { return dynamic_cast<PopupOffline*>(OpenOf(PopupType::OFFLINE_POPUP)); }
  PopupFreeGift* Gift() { return dynamic_cast<PopupFreeGift*>(OpenOf(PopupType::FREEGIFT_POPUP)); }
  // The fallback text tells a missing key apart from a stored empty string.
  std::string Presence() { return store_.GetString(StringConstant::key_Offline_Reward, "<none>"); }
  // The popup shown with its bar run and amount written.
  PopupOffline* CheckAfter(double minutesAway, int32_t level = 5) {
    profile().levelProgress = level;
    // Counted back from the current time: 45.9 lands 45 min 54 s in the past, and -60 lands an
    // hour in the future, as after a clock that was moved back.
    store_.SetString(StringConstant::key_Offline_Reward, Now().AddMinutes(-minutesAway).ToText());
    home_->OfflineRewardChecking();
    // Taken before Play moves the clock, so it matches the stored text only if that was written at
    // the check itself.
    checkedAt_ = Now().ToText();
    Play(1.5f);
    return Offline();
  }
  std::string checkedAt_;

  HomeManager* home_ = nullptr;
};

TEST_F(OfflineRewardsTest, TimeAwayTable) {
  struct Case {
    const char* name;
    double minutes;
    int32_t level;
    bool offered;
    // The counted minutes are whole but not capped, while the reward is: 2000 minutes are reported
    // as 2000 and paid as 720 * 128 = 92160.
    int64_t minutesCounted, reward;
    const char* text;
    // Minutes past the 30-minute minimum, held at the end of the slider: 45 - 30 = 15, and 2000
    // gives 720 - 30 = 690.
    float bar;
  };
  // Tuning 30..720 minutes; at level 5 a minute earns 2^7 = 128 coins.
  const Case cases[] = {
      {"29 minutes", 29, 5, false, 0, 0, "", 0},
      {"30 minutes", 30, 5, true, 30, 3840, "+3.8K", 0},
      {"45.9 count as 45", 45.9, 5, true, 45, 5760, "+5.8K", 15},
      {"100 minutes", 100, 5, true, 100, 12800, "+12.8K", 70},
      {"beyond the maximum", 2000, 5, true, 2000, 92160, "+92.2K", 690},
      {"clock moved back", -60, 5, false, 0, 0, "", 0},
      {"high level saturates", 100, 200, true, 100, INT64_MAX, "+9223372036.855B", 70},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PopupOffline* popup = CheckAfter(c.minutes, c.level);
    // Renewed whatever happens: 29 minutes start the count again.
    EXPECT_EQ(Presence(), checkedAt_);
    // Ends the test on a mismatch, since an offered row goes on to read through popup.
    ASSERT_EQ(popup != nullptr, c.offered);
    if (!popup) continue;
    EXPECT_EQ(popup->offlineMinutes(), c.minutesCounted);
    EXPECT_EQ(popup->rewardCoin(), c.reward);
    EXPECT_EQ(popup->coinRewardText->text, c.text);
    EXPECT_EQ(popup->rewardSlider->maxValue, 690.0f);
    EXPECT_FLOAT_EQ(popup->rewardSlider->value(), c.bar);
    EXPECT_EQ(popup->minCoinText->text, "30");
    EXPECT_EQ(popup->maxCoinText->text, "720");
    // Closes this row's popup, so that the next row cannot find it and take it for a new offer.
    popup->OnClickCollectNormal();
    Play(0.5f);
    ASSERT_EQ(Offline(), nullptr);
  }
}

// A missing or empty time is silent; other text that cannot be read logs an error naming the key.
// Every row ends with the current time stored, so the next check has a valid start.
TEST_F(OfflineRewardsTest, MissingOrUnreadableTimestampOffersNothing) {
  struct Case {
    const char* name;
    std::optional<std::string> stored;
    bool errorLine;
  };
  // Dates are read month first, so 13/01 asks for month 13, while 02/30 has the right shape but
  // names a day February lacks.
  const Case cases[] = {
      {"first start", std::nullopt, false},
      {"empty", "", false},
      {"day and month swapped", "13/01/2024 10:00:00", true},
      {"no such day", "02/30/2024 10:00:00", true},
      {"not a time", "yesterday", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    store_.DeleteKey(StringConstant::key_Offline_Reward);
    if (c.stored) store_.SetString(StringConstant::key_Offline_Reward, *c.stored);
    // The log is compared by text, so each bad row must log a line that differs from the one
    // logged by the bad row before it.
    const std::string before = mg::Log::LastLine();
    home_->OfflineRewardChecking();
    const std::string checkedAt = Now().ToText();
    Play(0.5f);
    EXPECT_EQ(Offline(), nullptr);
    EXPECT_EQ(Presence(), checkedAt);
    if (c.errorLine) {
      EXPECT_NE(mg::Log::LastLine(), before);
      EXPECT_NE(mg::Log::LastLine().find("key_Offline_Reward"), std::string::npos) << mg::Log::LastLine();
    } else {
      EXPECT_EQ(mg::Log::LastLine(), before);
    }
  }
}

// The plain collect pays 100 * 128 = 12800 and an earned video twice that, 25600. A skipped,
// missing or failed video pays nothing and leaves the plain collect to the player.
TEST_F(OfflineRewardsTest, CollectPaysOnceAndDoubleOnlyForAnEarnedVideo) {
  struct Case {
    const char* name;
    std::optional<D> directive;  // none: the plain collect
    int64_t paid;
    bool plainLeftAfter;
  };
  const Case cases[] = {
      {"plain", std::nullopt, 12800, false},
      {"earned video", D::Earn, 25600, false},
      {"skipped video", D::Skip, 0, true},
      {"not ready", D::Unavailable, 0, true},
      {"failed show", D::Fail, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.directive == D::Unavailable) {
      // Ready when the popup opens, gone by the press.
      net_.Queue(D::Unavailable);
    } else if (c.directive) {
      net_.Queue(*c.directive);
    }
    PopupOffline* popup = CheckAfter(100);
    ASSERT_NE(popup, nullptr);
    const int64_t before = coins();
    if (!c.directive) {
      popup->OnClickCollectNormal();
      // A second press with no time in between must find the reward already taken.
      popup->OnClickCollectNormal();
    } else {
      popup->OnClickCollectDouble();
      popup->OnClickCollectDouble();
      Play(5.5f);
    }
    EXPECT_EQ(coins(), before + c.paid);
    if (c.plainLeftAfter) {
      // The popup is the player's again: the plain collect, centred, pays once.
      EXPECT_TRUE(popup->_claimButton->activeSelf());
      EXPECT_FALSE(popup->_claimDoubleButton->activeSelf());
      EXPECT_FALSE(popup->isClaimed());
      popup->OnClickCollectNormal();
      popup->OnClickCollectNormal();
      // Still measured from before the video: the failed try added nothing, and two presses pay
      // 12800 once.
      EXPECT_EQ(coins(), before + 12800);
    }
    Play(1.5f);
    EXPECT_EQ(Offline(), nullptr);
    // The popup must unhook itself from the ads object, or the next video's completion would still
    // reach it after it closed.
    EXPECT_EQ(ads_->onRewardedVideoAdsCompleted.CodeListenerCount(), 0);
    Play(1.5f);  // the next video loads
  }
}

TEST_F(OfflineRewardsTest, GiftAfterEveryFourthLossInARow) {
  profile().levelProgress = 9;
  const int64_t gift = 5 * UIManager::RangedPrice();
  // Pins the price at 51200 for level 9, so changed tuning shows here and not first in the "256K"
  // text below.
  ASSERT_EQ(gift, 256000);
  // The second round shows that the count starts again from 0 after a gift.
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    profile().loseStreak = 3;
    home_->CheckLoseStreak();
    Play(0.5f);
    EXPECT_EQ(Gift(), nullptr);
    profile().loseStreak = 4;
    net_.Queue(D::Earn);
    home_->CheckLoseStreak();
    // No Play comes before this: the gift popup is already open when CheckLoseStreak returns.
    PopupFreeGift* popup = Gift();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(profile().loseStreak, 0);
    // Set on activation: a press during the entry animation stands and pays once.
    EXPECT_EQ(popup->coinReward(), gift);
    EXPECT_EQ(popup->_coinText->text, "256K");
    const int64_t before = coins();
    popup->OnClickClaimByVideo();
    Play(0.5f);  // the entry animation ends meanwhile
    popup->OnClickClaimByVideo();
    Play(6.0f);
    EXPECT_EQ(coins(), before + gift);
    EXPECT_EQ(Gift(), nullptr);
    Play(1.5f);
  }
}

TEST_F(OfflineRewardsTest, GiftAfterAnUnpaidVideoLeavesOnlyNo) {
  // The gift opens even in the Unavailable round; the missing video shows only at the press.
  for (D d : {D::Skip, D::Fail, D::Unavailable}) {
    SCOPED_TRACE(static_cast<int>(d));
    net_.Queue(d);
    // Opening the gift sets the streak back to 0, so each round needs it set again.
    profile().loseStreak = 4;
    home_->CheckLoseStreak();
    Play(0.5f);
    PopupFreeGift* popup = Gift();
    ASSERT_NE(popup, nullptr);
    const int64_t before = coins();
    popup->OnClickClaimByVideo();
    Play(5.5f);
    EXPECT_EQ(coins(), before);
    EXPECT_FALSE(popup->_claimVideoButton->activeSelf());
    EXPECT_TRUE(popup->_noButton->activeSelf());
    popup->OnClickNo();
    Play(0.5f);
    EXPECT_EQ(Gift(), nullptr);
    EXPECT_EQ(coins(), before);
    Play(1.5f);
  }
}

}  // namespace
