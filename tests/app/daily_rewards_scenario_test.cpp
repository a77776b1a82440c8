// Offline earnings, the free gift and the daily wheel played by scripts
// through the headless game (seed 1, fixed UTC start), after the first-time
// reward (300 coins, form 0 on tile 2); levels come from the developer panel.
// The offline check runs 1 s after a start, and that second counts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/RunGame.h"
#include "platform/DateTime.h"

namespace {

// The first-time reward is claimed before anything else, so every script built on this starts from
// the same 300 coins that the sums below count from.
const std::string kStart = "wait 3\ntap REWARD_POPUP/_claimButton\nwait 1.5\n";
// The panel toggle is tapped twice, once to open the panel and once to shut it, so the steps that
// follow play on the HUD with the panel closed again.
std::string AtLevel(int level) {
  return "tap HUD/devPanelToggle\ntype HUD/_setLevelInput " + std::to_string(level) +
         "\ntap HUD/devSetLevel\ntap HUD/devPanelToggle\nwait 0.5\n";
}
// The game killed, the clock moved on meanwhile, started again, the offline popup shown.
std::string AwayFor(const std::string& minutes) { return "clock +" + minutes + "\ncrash\nwait 2\n"; }

// The result points into the dump passed in, so that dump must outlive it. Null means no such
// popup is open, which several tests expect; with two of one type the first is returned.
const mg::Json* Popup(const mg::Json& dump, const std::string& type) {
  for (auto& p : dump["popups"])
    if (p["type"] == type) return &p;
  return nullptr;
}
int64_t Coins(const mg::Json& dump) { return dump["profile"]["coin"].get<int64_t>(); }

// Returns one Json per "dump" line, in script order. The status check is an EXPECT because gtest's
// ASSERT macros need a function returning void; a failed run therefore still returns its dumps,
// and callers assert the count before indexing.
std::vector<mg::Json> Play(const std::string& script, const char* tag) {
  GameRun run = RunGame(script, MakeTempDir(tag));
  EXPECT_EQ(run.status, 0) << run.err;
  return run.Dumps();
}

TEST(DailyRewardsScenario, OfflineEarningsForTheTimeAway) {
  // Three absences of 100 minutes in one run, each answered differently: plain collect, doubled by
  // an earned video, then a skipped video followed by the plain collect.
  auto d = Play(kStart + AtLevel(5) + AwayFor("100") + "dump\ntap OFFLINE_POPUP/_claimButton\nwait 1\ndump\n" +
                   AwayFor("100") + "ad earn\ntap OFFLINE_POPUP/_claimDoubleButton\nwait 7\ndump\n" +
                   AwayFor("100") + "ad skip\ntap OFFLINE_POPUP/_claimDoubleButton\nwait 2\ndump\n" +
                   "tap OFFLINE_POPUP/_claimButton\nwait 1\ndump\n",
               "offline");
  ASSERT_EQ(d.size(), 5u);
  const mg::Json* offer = Popup(d[0], "OFFLINE_POPUP");
  ASSERT_NE(offer, nullptr);
  EXPECT_EQ((*offer)["minutes"], 100);
  // Level 5 earns 128 coins a minute here: 100 * 128 = 12800.
  EXPECT_EQ((*offer)["reward"], 12800);
  // The bar leaves out the first 30 minutes, which earn no offer by themselves: 720 - 30 = 690 at
  // full, and 100 - 30 = 70 now.
  EXPECT_EQ((*offer)["barMax"], 690);
  EXPECT_EQ((*offer)["barValue"], 70);
  EXPECT_EQ(d[0]["texts"]["OFFLINE_POPUP/coinRewardText"], "+12.8K");
  // The 300 starting coins plus 12800.
  EXPECT_EQ(Coins(d[1]), 13100);
  EXPECT_EQ(Popup(d[1], "OFFLINE_POPUP"), nullptr);
  EXPECT_EQ(Coins(d[2]), 13100 + 25600) << "doubled after an earned video";
  // A skipped video pays nothing and leaves the plain collect, which pays once.
  ASSERT_NE(Popup(d[3], "OFFLINE_POPUP"), nullptr);
  EXPECT_EQ(Coins(d[3]), 38700);
  EXPECT_EQ(Coins(d[4]), 38700 + 12800);
}

TEST(DailyRewardsScenario, OfflineOfferNeedsTheMinimumAndStopsAtTheMaximum) {
  // The three cases sit just under the minimum, on it, and far past the maximum.
  struct Case {
    const char* minutes;
    int64_t reward;  // 0: no offer
  };
  // At 128 coins a minute, 30 minutes give 3840, while 2000 minutes are cut to 720 and give 92160.
  for (const Case& c : {Case{"29", 0}, Case{"30", 3840}, Case{"2000", 92160}}) {
    SCOPED_TRACE(c.minutes);
    auto d = Play(kStart + AtLevel(5) + AwayFor(c.minutes) + "dump\n", "offline-window");
    ASSERT_EQ(d.size(), 1u);
    const mg::Json* offer = Popup(d[0], "OFFLINE_POPUP");
    // Compares "is there an offer" with "should there be one", so a single line covers both the
    // 29-minute case and the paying ones.
    ASSERT_EQ(offer != nullptr, c.reward > 0);
    // Renewed by the check 1 s after the start, offer or not.
    auto presence = mg::DateTime::Parse(d[0]["store"]["key_Offline_Reward"].get<std::string>());
    auto now = mg::DateTime::Parse(d[0]["utc"].get<std::string>());
    ASSERT_TRUE(presence && now);
    // The dump is taken about 2 s after the start, so a renewed time is about a second old; one
    // left from before the absence would be at least 29 minutes old.
    EXPECT_LE((*now - *presence).TotalSeconds(), 2.0);
    // The presence check above has to come first, since the case without an offer must pass it
    // too.
    if (!offer) continue;
    EXPECT_EQ((*offer)["reward"], c.reward);
    if (c.reward == 92160) {
      EXPECT_EQ((*offer)["barValue"], 690) << "full";
      EXPECT_EQ(d[0]["texts"]["OFFLINE_POPUP/coinRewardText"], "+92.2K");
    }
  }
}

const std::string kOpenWheel = "tap HUD/_spinButton\nwait 1\n";
const std::string kCloseWheel = "tap DAILY_SPIN_POPUP/closeButton\nwait 1\n";
// The reward popup opens while the wheel is still up, so scripts claim with this before they use
// the wheel again or close it.
const std::string kClaim = "tap REWARD_POPUP/_claimButton\nwait 1\n";

TEST(DailyRewardsScenario, FreeSpinPaysItsSegmentAndComesBackAfterEightHours) {
  // The clock moves add up: d[3] is 4 h after the spin and d[4] 12 h after it, past the 8 h wait.
  // The last spin is cut off after 1 s, where the first was given 6 s to finish.
  auto d = Play(kStart + AtLevel(7) + "restart\nwait 2\n" + kOpenWheel + "dump\n" +
                   "tap DAILY_SPIN_POPUP/_spinFreeButton\nwait 6\ndump\n" + kClaim + kCloseWheel + "dump\n" +
                   "clock +240\nrestart\nwait 2\ndump\n" + "clock +480\nwait 0.5\ndump\n" + kOpenWheel +
                   "tap DAILY_SPIN_POPUP/_spinFreeButton\nwait 1\ncrash\nwait 2\ndump\n",
               "wheel-free");
  ASSERT_EQ(d.size(), 6u);
  const mg::Json* wheel = Popup(d[0], "DAILY_SPIN_POPUP");
  ASSERT_NE(wheel, nullptr);
  EXPECT_EQ((*wheel)["amounts"], mg::Json::parse("[2560,5120,7680,10240,12800,15360,17920,20480]"));
  EXPECT_EQ((*wheel)["labels"][0], "2.6K");
  EXPECT_EQ(d[0]["luckySpin"]["free"], 1);
  EXPECT_EQ(d[0]["luckySpin"]["video"], 5);
  EXPECT_TRUE(d[0]["luckySpin"]["dot"]);
  // The spin pays the segment it stopped on, through the reward popup.
  const mg::Json* spun = Popup(d[1], "DAILY_SPIN_POPUP");
  const mg::Json* reward = Popup(d[1], "REWARD_POPUP");
  ASSERT_TRUE(spun && reward);
  const int stop = (*spun)["stopIndex"].get<int>();
  ASSERT_GE(stop, 0);
  // Segments grow in equal steps from index 0: stop 0 pays 2560, stop 3 pays 10240 and stop 7 pays
  // 20480, matching the amounts list above.
  const int64_t prize = 2560 * (stop + 1);
  EXPECT_EQ((*reward)["rewards"][0]["amount"], prize);
  EXPECT_EQ(d[1]["luckySpin"]["free"], 0);
  EXPECT_EQ(Coins(d[2]), 300 + prize);
  // Closed: the board counts down the 8 h's minutes and seconds.
  EXPECT_EQ(d[2]["luckySpin"]["free"], 0);
  EXPECT_EQ(d[2]["luckySpin"]["timeText"].get<std::string>().substr(0, 3), "59:");
  EXPECT_TRUE(d[2]["luckySpin"]["timeBoard"]);
  EXPECT_FALSE(d[2]["luckySpin"]["dot"]);
  EXPECT_EQ(d[2]["texts"]["HUD/_timeText"], d[2]["luckySpin"]["timeText"]);
  // Four hours later, after a restart: still used.
  EXPECT_EQ(d[3]["luckySpin"]["free"], 0);
  EXPECT_TRUE(d[3]["luckySpin"]["timeBoard"]);
  // The tolerance takes in the seconds the script itself spends waiting between the spin and this
  // dump.
  EXPECT_NEAR(d[3]["luckySpin"]["freeLeft"].get<double>(), 4 * 3600, 30);
  // Eight hours after the spin: the dot.
  EXPECT_EQ(d[4]["luckySpin"]["free"], 1);
  EXPECT_TRUE(d[4]["luckySpin"]["dot"]);
  EXPECT_FALSE(d[4]["luckySpin"]["timeBoard"]);
  // Killed right after a spin: the spin stays used.
  EXPECT_EQ(d[5]["luckySpin"]["free"], 0);
}

TEST(DailyRewardsScenario, FreeSpinNearTheLastYearStaysUsedAcrossARestart) {
  // The next spin would fall in the year 10000: it is stored as the last
  // second the date text holds, and reads back as a time still to come.
  GameRun run = RunGame(kStart + AtLevel(7) + "restart\nwait 2\n" + kOpenWheel +
                            "tap DAILY_SPIN_POPUP/_spinFreeButton\nwait 6\n" + kClaim + kCloseWheel +
                            "restart\nwait 2\ndump\n",
                        MakeTempDir("wheel-lastyear"), {"--utc", "12/31/9999 20:00:00"});
  ASSERT_EQ(run.status, 0) << run.err;
  // Calls RunGame directly rather than Play, because it needs its own start time and also the
  // run's reported problems.
  EXPECT_EQ(run.Problems(), "");
  auto d = run.Dumps().at(0);
  EXPECT_EQ(d["profile"]["nextTimeDailyLuckySpin"], "12/31/9999 23:59:59");
  EXPECT_EQ(d["luckySpin"]["free"], 0);
  EXPECT_TRUE(d["luckySpin"]["timeBoard"]);
}

TEST(DailyRewardsScenario, VideoSpinsRunOutAndComeBackOnePerHour) {
  std::string spins;
  // Each round waits 11 s where a free spin needs 6, leaving time for the video before the wheel
  // turns.
  for (int i = 0; i < 5; ++i) spins += "ad earn\ntap DAILY_SPIN_POPUP/_spinVideoButton\nwait 11\n" + kClaim;
  std::string hours;
  // A frame runs after each hour, so the game sees five separate hours rather than one jump of
  // five.
  for (int i = 0; i < 5; ++i) hours += "clock +60\nframes 1\n";
  auto d = Play(kStart + AtLevel(7) + "restart\nwait 2\n" + kOpenWheel + spins + "dump\n" +
                   "tap DAILY_SPIN_POPUP/_spinVideoButton\nframes 1\ndump\nwait 2\n" + kCloseWheel + hours + "dump\n" +
                   kOpenWheel + "ad skip\ntap DAILY_SPIN_POPUP/_spinVideoButton\nwait 3\ndump\n",
               "wheel-video");
  ASSERT_EQ(d.size(), 4u);
  EXPECT_EQ(d[0]["luckySpin"]["video"], 0);
  // The segments are not known, so this is a lower bound: five spins at the smallest prize make at
  // least 300 + 12800 = 13100.
  EXPECT_GT(Coins(d[0]), 300 + 5 * 2560 - 1);
  EXPECT_NE(d[0]["texts"]["DAILY_SPIN_POPUP/_videoSpinTimeText"].get<std::string>().find("0/5\n"), std::string::npos);
  // The sixth press: the notice, nothing else.
  ASSERT_NE(Popup(d[1], "NOTICE_POPUP"), nullptr);
  EXPECT_EQ(d[1]["texts"]["NOTICE_POPUP/_textNotice"], "REWARDED VIDEO IS NOT READY !!!");
  EXPECT_FALSE((*Popup(d[1], "DAILY_SPIN_POPUP"))["spinning"]);
  EXPECT_EQ(d[2]["luckySpin"]["video"], 5);
  // A skipped video consumes the spin without spinning.
  EXPECT_EQ(d[3]["luckySpin"]["video"], 4);
  EXPECT_FALSE((*Popup(d[3], "DAILY_SPIN_POPUP"))["spinning"]);
  EXPECT_EQ(Popup(d[3], "REWARD_POPUP"), nullptr);
}

TEST(DailyRewardsScenario, FreeGiftAfterTheFourthLossInARow) {
  // One lost battle, from the fight button to the claimed result. The script does not force the
  // loss; the loseStreak of 3 checked after three rounds confirms it.
  const std::string lose =
      "tap HUD/_StartFightButton\nwaitpopup GAME_RESULT_POPUP 300\nwait 3\ntap GAME_RESULT_POPUP/_claimButton\nwait 3\n";
  auto d = Play(kStart + AtLevel(9) + lose + lose + lose + "dump\n" + lose + "dump\n" +
                   "ad earn\ntap FREEGIFT_POPUP/_claimVideoButton\nwait 7\ndump\n" + lose + lose + lose + lose + "dump\n",
               "gift");
  ASSERT_EQ(d.size(), 4u);
  EXPECT_EQ(d[0]["profile"]["loseStreak"], 3);
  EXPECT_EQ(Popup(d[0], "FREEGIFT_POPUP"), nullptr);
  const mg::Json* gift = Popup(d[1], "FREEGIFT_POPUP");
  ASSERT_NE(gift, nullptr);
  EXPECT_EQ((*gift)["reward"], 256000);
  EXPECT_EQ(d[1]["texts"]["FREEGIFT_POPUP/_coinText"], "256K");
  // Offering the gift resets the streak before the player answers, which is why it takes four more
  // losses to bring it back.
  EXPECT_EQ(d[1]["profile"]["loseStreak"], 0);
  // No battle is fought between these two dumps, so the gift alone accounts for the difference.
  EXPECT_EQ(Coins(d[2]), Coins(d[1]) + 256000);
  EXPECT_EQ(Popup(d[2], "FREEGIFT_POPUP"), nullptr);
  EXPECT_NE(Popup(d[3], "FREEGIFT_POPUP"), nullptr) << "four losses later it returns";
}

TEST(DailyRewardsScenario, AFreeGiftOfferedStaysGoneAfterAKill) {
  const std::string lose =
      "tap HUD/_StartFightButton\nwaitpopup GAME_RESULT_POPUP 300\nwait 3\ntap GAME_RESULT_POPUP/_claimButton\nwait 3\n";
  // The three answers are declining, none at all (killed with the popup open) and a skipped video;
  // none may pay or bring the offer back.
  for (const char* answer : {"tap FREEGIFT_POPUP/_noButton\nwait 1\n", "", "ad skip\ntap FREEGIFT_POPUP/_claimVideoButton\nwait 2\n"}) {
    SCOPED_TRACE(answer);
    auto d = Play(kStart + AtLevel(9) + lose + lose + lose + lose + "dump\n" + answer + "crash\nwait 3\ndump\n",
                  "gift-kill");
    ASSERT_EQ(d.size(), 2u);
    ASSERT_NE(Popup(d[0], "FREEGIFT_POPUP"), nullptr);
    // Looks in the saved text rather than the live profile, since only what is saved survives the
    // kill.
    EXPECT_EQ(d[0]["store"]["KEY_PLAYER_DATA"].get<std::string>().find("\"loseStreak\":4"), std::string::npos)
        << "the reset is saved when the gift is offered";
    EXPECT_EQ(d[1]["profile"]["loseStreak"], 0);
    EXPECT_EQ(Popup(d[1], "FREEGIFT_POPUP"), nullptr);
    EXPECT_EQ(Coins(d[1]), Coins(d[0]));
  }
}

TEST(DailyRewardsScenario, VideoSpinsComeBackOnePerHourAcrossRestarts) {
  std::string spins;
  for (int i = 0; i < 5; ++i) spins += "ad earn\ntap DAILY_SPIN_POPUP/_spinVideoButton\nwait 11\n" + kClaim;
  // Time passes in three ways: a restart an hour later, an hour with the game running, and a kill
  // with two hours closed. The count should go 0, 1, 2, 4.
  auto d = Play(kStart + AtLevel(7) + "restart\nwait 2\n" + kOpenWheel + spins + kCloseWheel + "dump\n" +
                    "restart +60\nwait 2\ndump\nclock +60\nframes 1\ndump\ncrash +120\nwait 2\ndump\n",
                "wheel-video-restart");
  ASSERT_EQ(d.size(), 4u);
  EXPECT_EQ(d[0]["luckySpin"]["video"], 0);
  EXPECT_EQ(d[1]["luckySpin"]["video"], 1) << "an hour later, restarted: one";
  EXPECT_EQ(d[2]["luckySpin"]["video"], 2);
  EXPECT_EQ(d[3]["luckySpin"]["video"], 4) << "two hours closed: two";
}

}  // namespace
