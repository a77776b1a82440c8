// Rewards, the prize wheel, chests, the first-time reward and videos, played
// by scripts through the headless game on a fixture content folder: levels 0
// to 2 hold one weak enemy and win [1,000 coins], [a chest (0, 0) of form 16,
// 500 and 2,000 coins] and [form 17]; level 3 loses [300 coins] to seven
// strong enemies.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/RunGame.h"

namespace {

namespace fs = std::filesystem;

const std::string& FixtureAssets() {
  static const std::string dir = [] {
    const fs::path root = fs::path(MakeTempDir("reward-assets")) / "assets";
    fs::copy(MERGELING_ASSETS_DIR, root, fs::copy_options::recursive);
    fs::remove_all(root / "LevelConfigs");
    fs::copy(fs::path(MERGELING_ASSETS_DIR) / ".." / "tests" / "app" / "fixtures" / "rewards" / "LevelConfigs",
             root / "LevelConfigs", fs::copy_options::recursive);
    return root.string();
  }();
  return dir;
}

GameRun Play(const std::string& script, const std::string& dir, unsigned seed = 1) {
  return RunGame(script, dir, {"--assets", FixtureAssets()}, seed);
}

// A brand-new player claims the first-time reward: 300 coins, form 0 on tile 2.
const std::string kStart = "wait 3\ntap REWARD_POPUP/_claimButton\nwait 1.5\n";
// The developer panel's level entry.
// Reaching level 1 opens the merge tutorial over the board.
const std::string kConfirmMergeTutorial = "tap MERGE_TUT_POPUP/confirmButton\nwait 1\n";

std::string AtLevel(int level) {
  return "tap HUD/devPanelToggle\ntype HUD/_setLevelInput " + std::to_string(level) +
         "\ntap HUD/devSetLevel\ntap HUD/devPanelToggle\nwait 0.5\n";
}
// Fight and wait until the result's claim button has grown (with the wheel: 0.3 + 1.9 + 0.3 s).
const std::string kFight = "tap HUD/_StartFightButton\nwaitpopup GAME_RESULT_POPUP 200\nwait 3\n";

std::vector<mg::Json> Events(const std::string& dir, const char* file, const std::string& name) {
  std::vector<mg::Json> out;
  std::ifstream in(dir + "/" + file);
  for (std::string line; std::getline(in, line);)
    if (auto j = mg::ParseJson(line); j && (*j)["name"] == name) out.push_back(*j);
  return out;
}

mg::Json Stored(const mg::Json& dump) {
  auto p = mg::ParseJson(dump["store"]["KEY_PLAYER_DATA"].get<std::string>());
  return p ? *p : mg::Json();
}

bool HasControl(const mg::Json& dump, const std::string& path) {
  for (auto& c : dump["controls"])
    if (c == path) return true;
  return false;
}

const mg::Json* Popup(const mg::Json& dump, const std::string& type) {
  for (auto& p : dump["popups"])
    if (p["type"] == type) return &p;
  return nullptr;
}

int64_t Coins(const mg::Json& dump) { return dump["profile"]["coin"].get<int64_t>(); }

TEST(RewardsScenario, FirstTimeRewardPaysAndPlacesTheFirstMonster) {
  const std::string dir = MakeTempDir("first");
  GameRun run = Play("wait 3\ndump\ntap REWARD_POPUP/_claimButton\nwait 1.5\ndump\ncrash\nwait 2\ndump\n", dir);
  ASSERT_EQ(run.status, 0) << run.err;
  auto d = run.Dumps();
  ASSERT_EQ(d.size(), 3u);
  const mg::Json* offer = Popup(d[0], "REWARD_POPUP");
  ASSERT_NE(offer, nullptr);
  EXPECT_EQ((*offer)["rewards"], mg::Json::parse(R"([{"type":"COIN","amount":300,"monsterId":0},
                                                     {"type":"MONSTER","amount":1,"monsterId":0}])"));
  EXPECT_FALSE((*offer)["doubleShown"]);
  const mg::Json saved = Stored(d[1]);
  EXPECT_EQ(saved["coin"], 300);
  EXPECT_EQ(saved["monsterOnDesk"], mg::Json::parse(R"([{"x":0,"y":2}])"));
  EXPECT_EQ(d[1]["tiles"][2], 0);
  EXPECT_EQ(d[1]["texts"]["HUD/_fightLevelText"], "LEVEL 1");
  // Once placed, a restart offers nothing again.
  EXPECT_EQ(Popup(d[2], "REWARD_POPUP"), nullptr);
  EXPECT_EQ(d[2]["tiles"][2], 0);
}

TEST(RewardsScenario, WinAndLoseClaimPayTheirListsOnce) {
  const std::string dir = MakeTempDir("win-lose");
  GameRun run = Play(kStart + kFight + "dump\ntap GAME_RESULT_POPUP/_claimButton\nwait 2\ndump\n" + kConfirmMergeTutorial +
                         AtLevel(3) +
                         "dump\n" + kFight + "dump\ntap GAME_RESULT_POPUP/_claimButton\nwait 2\ndump\n",
                     dir);
  ASSERT_EQ(run.status, 0) << run.err;
  auto d = run.Dumps();
  ASSERT_EQ(d.size(), 5u);
  // Won level 0: one coin entry of 1,000, with the wheel on offer (a video is ready).
  const mg::Json* win = Popup(d[0], "GAME_RESULT_POPUP");
  ASSERT_NE(win, nullptr);
  EXPECT_EQ((*win)["resultState"], 0);
  EXPECT_TRUE((*win)["wheelOffered"]);
  EXPECT_EQ(d[0]["texts"]["GAME_RESULT_POPUP/_titles.0"], "VICTORY!");
  EXPECT_EQ(d[0]["texts"]["GAME_RESULT_POPUP/_amountText.0"], "1K");
  EXPECT_EQ(Coins(d[1]), Coins(d[0]) + 1000);
  EXPECT_EQ(Stored(d[1])["levelProgress"], 1);
  EXPECT_EQ(Stored(d[1])["loseStreak"], 0);
  EXPECT_EQ(Stored(d[1])["coin"], d[1]["profile"]["coin"]);
  // Lost level 3: its list of 300 coins.
  const mg::Json* lose = Popup(d[3], "GAME_RESULT_POPUP");
  ASSERT_NE(lose, nullptr);
  EXPECT_EQ((*lose)["resultState"], 1);
  EXPECT_EQ(d[3]["texts"]["GAME_RESULT_POPUP/_titles.1"], "DEFEAT");
  EXPECT_EQ(Coins(d[4]), Coins(d[3]) + 300);
  EXPECT_EQ(Stored(d[4])["levelProgress"], 3);
  EXPECT_EQ(Stored(d[4])["loseStreak"], 1);

  auto loseA = Events(dir, "analytics-a.jsonl", "level_lose_event");
  auto loseB = Events(dir, "analytics-b.jsonl", "level_lose_event");
  ASSERT_EQ(loseA.size(), 1u);
  ASSERT_EQ(loseB.size(), 1u);
  EXPECT_EQ(loseA[0]["params"]["level"], mg::Json::parse(R"({"type":"int","value":3})"));
  EXPECT_EQ(loseA[0]["params"]["coin"]["type"], "int");
  EXPECT_EQ(loseB[0]["params"]["level"], mg::Json::parse(R"({"type":"int32","value":3})"));
  EXPECT_EQ(loseB[0]["params"]["coin"]["type"], "int");
  EXPECT_EQ(Events(dir, "analytics-a.jsonl", "level_start_event").size(), 2u);
  EXPECT_EQ(Events(dir, "analytics-a.jsonl", "level_start_event")[0]["params"]["level"]["type"], "int32");
}

TEST(RewardsScenario, WheelAfterAnEarnedVideoPaysThePrizeOnce) {
  const std::string dir = MakeTempDir("wheel-earn");
  GameRun run = Play(kStart + kFight +
                         "dump\nad earn\ntap GAME_RESULT_POPUP/_spinButton\nwait 2\ndump\nwait 6\ndump\nwait 4\n"
                         "dump\ntap REWARD_POPUP/_claimButton\nwait 2\ndump\n",
                     dir, 5);
  ASSERT_EQ(run.status, 0) << run.err;
  auto d = run.Dumps();
  ASSERT_EQ(d.size(), 5u);
  const int64_t before = Coins(d[0]);
  // The test video covers everything: only its close button takes a press.
  EXPECT_EQ(d[1]["controls"], mg::Json::parse(R"(["AD/closeButton"])"));
  EXPECT_EQ(d[1]["texts"]["AD/title"], "TEST VIDEO");
  EXPECT_EQ(d[1]["ads"]["video"], "showing");
  // Earned at 5 s: the wheel turns and the claim stays inert.
  const mg::Json* spinning = Popup(d[2], "GAME_RESULT_POPUP");
  ASSERT_NE(spinning, nullptr);
  EXPECT_TRUE((*spinning)["spinning"]);
  EXPECT_TRUE((*spinning)["isClaimed"]);
  EXPECT_EQ(d[2]["ads"]["paid"], 1);
  // Stopped: the prize popup offers id x 1,000 of the stop segment.
  const mg::Json* result = Popup(d[3], "GAME_RESULT_POPUP");
  const mg::Json* prize = Popup(d[3], "REWARD_POPUP");
  ASSERT_NE(result, nullptr);
  ASSERT_NE(prize, nullptr);
  const int ids[] = {2, 3, 2, 4, 2, 3, 5, 10};
  const int stop = (*result)["stopIndex"].get<int>();
  ASSERT_GE(stop, 0);
  ASSERT_LT(stop, 8);
  EXPECT_EQ((*prize)["rewards"][0]["amount"], ids[stop] * 1000);
  EXPECT_FALSE((*prize)["doubleShown"]);
  EXPECT_EQ(Coins(d[3]), before) << "the result itself pays nothing on this path";
  EXPECT_EQ(Coins(d[4]), before + ids[stop] * 1000);
  // Level 1 reached: only the merge tutorial may follow.
  for (const auto& p : d[4]["popups"]) EXPECT_EQ(p["type"], "MERGE_TUT_POPUP");
  EXPECT_EQ(Events(dir, "analytics-a.jsonl", "rewarded_video_show_success").size(), 1u);
}

TEST(RewardsScenario, WheelAfterASkippedVideoLeavesThePlainClaim) {
  const std::string dir = MakeTempDir("wheel-skip");
  GameRun run = Play(kStart + kFight +
                         "dump\nad skip\ntap GAME_RESULT_POPUP/_spinButton\nwait 2\ndump\n"
                         "tap GAME_RESULT_POPUP/_claimButton\nwait 2\ndump\n",
                     dir);
  ASSERT_EQ(run.status, 0) << run.err;
  auto d = run.Dumps();
  ASSERT_EQ(d.size(), 3u);
  const mg::Json* result = Popup(d[1], "GAME_RESULT_POPUP");
  ASSERT_NE(result, nullptr);
  EXPECT_FALSE((*result)["spinning"]);
  EXPECT_EQ((*result)["stopIndex"], -1);
  EXPECT_FALSE(HasControl(d[1], "GAME_RESULT_POPUP/_spinButton"));
  EXPECT_TRUE(HasControl(d[1], "GAME_RESULT_POPUP/_claimButton"));
  EXPECT_EQ(d[1]["ads"]["paid"], 0);
  EXPECT_EQ(Coins(d[2]), Coins(d[0]) + 1000);
}

TEST(RewardsScenario, ChestPaysEveryGiftAtTheClaimAndRevealsThemInTurn) {
  const std::string dir = MakeTempDir("chest");
  std::string script = kStart + AtLevel(1) + kFight + "dump\ntap GAME_RESULT_POPUP/_claimButton\ndump\n";
  for (int i = 0; i < 70; ++i) script += "frames 6\ndump\n";  // every 0.1 s
  script += "tap OPENCHEST_POPUP/_claimButton\nwait 1\ndump\n";
  GameRun run = Play(script, dir);
  ASSERT_EQ(run.status, 0) << run.err;
  auto d = run.Dumps();
  ASSERT_EQ(d.size(), 73u);
  const int64_t before = Coins(d[0]);
  const mg::Json* chest = Popup(d[1], "OPENCHEST_POPUP");
  ASSERT_NE(chest, nullptr);
  EXPECT_EQ((*chest)["gifts"], mg::Json::parse(R"([{"type":"MONSTER","amount":1,"monsterId":16},
      {"type":"COIN","amount":500,"monsterId":0},{"type":"COIN","amount":2000,"monsterId":0}])"));
  // Every gift is paid and saved with the claim, before the first reveal.
  EXPECT_NE(Stored(d[1])["monsterPool"].dump().find("16"), std::string::npos);
  EXPECT_EQ(Coins(d[1]), before + 2500);
  EXPECT_EQ(Stored(d[1])["coin"], before + 2500);
  // The result (only a chest) and the chest are two offers, each paid once.
  const mg::Json& ledger = d[1]["ledger"];
  ASSERT_GE(ledger.size(), 2u);
  const mg::Json& claim = ledger[ledger.size() - 2];
  EXPECT_EQ(claim["reason"], "result_claim");
  EXPECT_EQ(claim["offer"], (*Popup(d[0], "GAME_RESULT_POPUP"))["offer"]);
  EXPECT_EQ(claim["amount"], 0);
  EXPECT_EQ(ledger.back()["reason"], "chest_gift");
  EXPECT_EQ(ledger.back()["offer"], (*chest)["offer"]);
  EXPECT_EQ(ledger.back()["amount"], 2500);
  EXPECT_EQ(ledger.back()["balance"], before + 2500);
  // The popup opened during the claim's press frame; its entry animation lasts 0.25 s.
  const double opened = d[1]["time"].get<double>() - 1.0 / 60;
  double second = -1, third = -1;
  for (size_t i = 2; i + 1 < d.size(); ++i) {
    const mg::Json* now = Popup(d[i], "OPENCHEST_POPUP");
    ASSERT_NE(now, nullptr);
    EXPECT_EQ(Coins(d[i]), before + 2500) << "the reveals pay nothing more";
    if (second < 0 && (*now)["revealed"] == 2) second = d[i]["time"].get<double>();
    if (third < 0 && (*now)["revealed"] == 3) third = d[i]["time"].get<double>();
  }
  ASSERT_GT(second, 0);
  ASSERT_GT(third, 0);
  // Sampled every 0.1 s: the arrival lies in the 0.1 s before the sample.
  EXPECT_NEAR(second - opened - 0.25, 4.0 + 0.05, 0.1);
  EXPECT_NEAR(third - opened - 0.25, 5.1 + 0.05, 0.1);
  EXPECT_TRUE(d.back()["popups"].empty()) << "the chest's claim closes the chest and the result";
  EXPECT_EQ(Coins(d.back()), before + 2500);
}

TEST(RewardsScenario, AKillDuringTheChestOpeningKeepsEveryGift) {
  for (const char* wait : {"frames 1", "wait 3"}) {  // before any reveal, after the first
    SCOPED_TRACE(wait);
    const std::string dir = MakeTempDir("chest-kill");
    GameRun run = Play(kStart + AtLevel(1) + kFight + "dump\ntap GAME_RESULT_POPUP/_claimButton\n" + wait +
                           "\ncrash\nwait 3\ndump\n",
                       dir);
    ASSERT_EQ(run.status, 0) << run.err;
    auto d = run.Dumps();
    ASSERT_EQ(d.size(), 2u);
    EXPECT_EQ(Coins(d[1]), Coins(d[0]) + 2500);
    EXPECT_NE(d[1]["profile"]["monsterPool"].dump().find("16"), std::string::npos);
    EXPECT_EQ(Popup(d[1], "GAME_RESULT_POPUP"), nullptr) << "claimed: not offered again";
    EXPECT_EQ(Popup(d[1], "OPENCHEST_POPUP"), nullptr);
  }
}

TEST(RewardsScenario, VideoBuyPlacesAFreeMonsterOnlyWhenEarned) {
  const std::string dir = MakeTempDir("video-buy");
  GameRun run = Play(kStart + AtLevel(3) +
                         "tap HUD/_buyRangeButton\nwait 0.5\ndump\n"  // refused: 300 coins are not enough
                         "ad earn\ntap HUD/_buyRangeByVideoButton\nwait 6\ndump\n"
                         "ad skip\ntap HUD/_buyRangeByVideoButton\nwait 2\ndump\n"
                         "wait 1.5\nad unavailable\ntap HUD/_buyRangeByVideoButton\nwait 0.5\ndump\n",
                     dir);
  ASSERT_EQ(run.status, 0) << run.err;
  auto d = run.Dumps();
  ASSERT_EQ(d.size(), 4u);
  EXPECT_EQ(Coins(d[0]), 300);
  EXPECT_EQ(d[0]["tiles"][0], -1);
  EXPECT_TRUE(HasControl(d[0], "HUD/_buyRangeByVideoButton"));
  // Earned: form 0 on the lowest free tile, coins untouched, saved.
  EXPECT_EQ(d[1]["tiles"][0], 0);
  EXPECT_EQ(Coins(d[1]), 300);
  EXPECT_EQ(Stored(d[1])["monsterOnDesk"].size(), 2u);
  // Skipped: nothing.
  EXPECT_EQ(d[2]["tiles"][1], -1);
  EXPECT_EQ(d[2]["ads"]["paid"], 1);
  // Not ready: the notice, nothing placed.
  ASSERT_NE(Popup(d[3], "NOTICE_POPUP"), nullptr);
  EXPECT_EQ(d[3]["texts"]["NOTICE_POPUP/_textNotice"], "REWARDED VIDEO IS NOT READY !!!");
  EXPECT_EQ(d[3]["tiles"][1], -1);

  auto shows = Events(dir, "analytics-a.jsonl", "rewarded_video_show");
  ASSERT_EQ(shows.size(), 3u);
  for (auto& e : shows) {
    EXPECT_EQ(e["params"]["source"]["value"], "buyrangemonster");
    EXPECT_EQ(e["params"]["level"], mg::Json::parse(R"({"type":"int","value":3})"));
  }
  auto success = Events(dir, "analytics-a.jsonl", "rewarded_video_show_success");
  ASSERT_EQ(success.size(), 1u);
  EXPECT_EQ(success[0]["params"]["level"]["type"], "int32");
  EXPECT_EQ(Events(dir, "analytics-b.jsonl", "rewarded_video_show_success").size(), 1u);
}

TEST(RewardsScenario, ACrashRightAfterClaimingKeepsWhatWasPaid) {
  const std::string dir = MakeTempDir("crash");
  GameRun run = Play(kStart + AtLevel(2) + kFight + "tap GAME_RESULT_POPUP/_claimButton\ncrash\nwait 2\ndump\n", dir);
  ASSERT_EQ(run.status, 0) << run.err;
  auto d = run.Dumps().at(0);
  bool has17 = false;
  for (auto& id : d["profile"]["monsterPool"]) has17 = has17 || id == 17;
  EXPECT_TRUE(has17) << d["profile"].dump();
  EXPECT_EQ(d["profile"]["levelProgress"], 3);
  EXPECT_EQ(Popup(d, "GAME_RESULT_POPUP"), nullptr) << "a claimed result is not offered again";
}

// After a kill (or a quit) on the result screen, the next start offers the
// same result as the same offer; it pays once.
TEST(RewardsScenario, AResultLeftUnclaimedComesBackAndPaysOnce) {
  // Claim and spin grow 0.3 + 1.9 + 0.3 s after the popup, which opens 1 s after a start.
  const std::string kBack = "wait 5\ndump\n";
  struct Case {
    const char* name;
    std::string end;    // how the first run ends
    std::string claim;  // how the offer is taken after it
    int64_t paid;       // 0: the wheel's prize
  };
  const Case cases[] = {
      {"crash, claim", "crash", "tap GAME_RESULT_POPUP/_claimButton\nwait 2\n", 1000},
      {"quit, claim", "restart", "tap GAME_RESULT_POPUP/_claimButton\nwait 2\n", 1000},
      {"crash, wheel", "crash",
       "ad earn\ntap GAME_RESULT_POPUP/_spinButton\nwait 12\ntap REWARD_POPUP/_claimButton\nwait 2\n", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string dir = MakeTempDir("unclaimed");
    GameRun run = Play(kStart + kFight + "dump\n" + c.end + "\n" + kBack + c.claim + "dump\ncrash\n" + kBack, dir);
    ASSERT_EQ(run.status, 0) << run.err;
    auto d = run.Dumps();
    ASSERT_EQ(d.size(), 4u);
    const mg::Json* shown = Popup(d[0], "GAME_RESULT_POPUP");
    const mg::Json* again = Popup(d[1], "GAME_RESULT_POPUP");
    ASSERT_NE(shown, nullptr);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ((*again)["offer"], (*shown)["offer"]);
    EXPECT_EQ((*again)["rewards"], (*shown)["rewards"]);
    EXPECT_EQ((*again)["resultState"], 0);
    EXPECT_EQ(Stored(d[1])["levelProgress"], 1);
    EXPECT_EQ(Coins(d[1]), Coins(d[0]));
    // Paid once, as that offer.
    const mg::Json& entry = d[2]["ledger"].back();
    EXPECT_EQ(entry["offer"], (*shown)["offer"]);
    EXPECT_EQ(entry["reason"], c.paid ? "result_claim" : "wheel_prize");
    EXPECT_EQ(Coins(d[2]), Coins(d[1]) + (c.paid ? c.paid : entry["amount"].get<int64_t>()));
    EXPECT_GT(Coins(d[2]), Coins(d[1]));
    EXPECT_EQ(Stored(d[2]).count("pendingResult"), 0u);
    // Nothing comes back after that.
    EXPECT_EQ(Popup(d[3], "GAME_RESULT_POPUP"), nullptr);
    EXPECT_EQ(Coins(d[3]), Coins(d[2]));
  }
}

}  // namespace
