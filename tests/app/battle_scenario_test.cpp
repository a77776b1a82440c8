// Battles played by scripts through the headless game.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "support/RunGame.h"

namespace {

// Coins before the camera arrives (1 s): a player with coins gets no first-time reward.
const std::string kRich =
    "wait 0.5\ntap HUD/devPanelToggle\ntap HUD/devCheatGold\ntap HUD/devPanelToggle\nwait 1.5\n";

int PoolTotal(const mg::Json& dump) {
  int n = 0;
  for (auto& [name, c] : dump["pool"].items()) n += c["active"].get<int>() + c["free"].get<int>();
  return n;
}

TEST(BattleScenario, WinPaysMovesTheLevelOnAndIsSavedAtOnce) {
  GameRun run = RunGame(kRich +
                            "tap HUD/_buyRangeButton\ntap HUD/_buyRangeButton\nwait 1\ndump\n"
                            "tap HUD/_StartFightButton\nwaitpopup GAME_RESULT_POPUP 190\ndump\n"
                            "crash\nwait 2\ndump\n",
                        MakeTempDir("win"));
  ASSERT_EQ(run.status, 0) << run.err;
  auto d = run.Dumps();
  ASSERT_EQ(d.size(), 3u);
  const mg::Json& result = d[1];
  EXPECT_EQ(result["battle"]["result"], "win");
  EXPECT_EQ(result["battle"]["resultsShown"], 1);
  EXPECT_EQ(result["profile"]["levelProgress"], 1);
  EXPECT_EQ(result["profile"]["loseStreak"], 0);
  EXPECT_GT(result["profile"]["coin"].get<int64_t>(), d[0]["profile"]["coin"].get<int64_t>());
  auto stored = mg::ParseJson(result["store"]["KEY_PLAYER_DATA"].get<std::string>());
  ASSERT_TRUE(stored);
  EXPECT_EQ((*stored)["levelProgress"], 1);
  EXPECT_EQ((*stored)["coin"], result["profile"]["coin"]);
  // Killed on the result screen: the win is not lost.
  EXPECT_EQ(d[2]["profile"]["levelProgress"], 1);
}

TEST(BattleScenario, ClaimReturnsHomeWithTheNextLevelAndASecondPressDoesNothing) {
  GameRun run = RunGame(kRich +
                            "tap HUD/_buyRangeButton\ntap HUD/_buyRangeButton\nwait 1\n"
                            "tap HUD/_StartFightButton\nwaitpopup GAME_RESULT_POPUP 190\n"
                            "wait 3\ntap GAME_RESULT_POPUP/_claimButton\nwait 2\n"
                            // Level 1 reached: the merge tutorial comes first.
                            "tap MERGE_TUT_POPUP/confirmButton\nwait 1\ndump\n",
                        MakeTempDir("claim"));
  ASSERT_EQ(run.status, 0) << run.err;
  auto d = run.Dumps().at(0);
  EXPECT_TRUE(d["popups"].empty());
  EXPECT_FALSE(d["battle"]["isPlaying"]);
  // Back home: both monsters on their tiles again, the fight button offered.
  EXPECT_EQ(d["tiles"][0], 0);
  EXPECT_EQ(d["tiles"][1], 0);
  bool fight = false;
  for (auto& c : d["controls"]) fight = fight || c == "HUD/_StartFightButton";
  EXPECT_TRUE(fight);
  EXPECT_EQ(d["level"].size(), 2u);  // level 1's enemies
  // The hidden result popup cannot be pressed a second time.
  GameRun again = RunGame(kRich +
                              "tap HUD/_buyRangeButton\ntap HUD/_buyRangeButton\nwait 1\n"
                              "tap HUD/_StartFightButton\nwaitpopup GAME_RESULT_POPUP 190\n"
                              "wait 3\ntap GAME_RESULT_POPUP/_claimButton\nwait 2\nwait 3\ntap GAME_RESULT_POPUP/_claimButton\n",
                          MakeTempDir("claim2"));
  EXPECT_EQ(again.status, 2);
  EXPECT_NE(again.err.find("GAME_RESULT_POPUP/_claimButton is not visible"), std::string::npos) << again.err;
}

TEST(BattleScenario, ALostLevelIsFoughtAgainAndThePoolDoesNotGrow) {
  // One weak monster against the last hand-made level: lost three times. The
  // desk reload before the second fight removes seven enemies instead of one,
  // so the pool is compared from the second fight on.
  const std::string fight =
      "tap HUD/_StartFightButton\nwaitpopup GAME_RESULT_POPUP 190\ndump\n"
      "wait 3\ntap GAME_RESULT_POPUP/_claimButton\nwait 2\n";
  GameRun run = RunGame(kRich + "tap HUD/devPanelToggle\ntype HUD/_setLevelInput 9\n" +
                            "tap HUD/devSetLevel\ntap HUD/devPanelToggle\n"
                            "tap HUD/_buyRangeButton\nwait 1\n" + fight + fight + fight,
                        MakeTempDir("lose"));
  ASSERT_EQ(run.status, 0) << run.err;
  auto d = run.Dumps();
  ASSERT_EQ(d.size(), 3u);
  for (auto& dump : d) {
    EXPECT_EQ(dump["battle"]["result"], "lose");
    EXPECT_EQ(dump["profile"]["levelProgress"], 9);
  }
  EXPECT_EQ(d[0]["profile"]["loseStreak"], 1);
  EXPECT_EQ(d[1]["profile"]["loseStreak"], 2);
  EXPECT_EQ(d[2]["profile"]["loseStreak"], 3);
  EXPECT_EQ(d[0]["level"], d[1]["level"]);
  EXPECT_EQ(d[1]["level"], d[2]["level"]);
  EXPECT_LE(PoolTotal(d[2]), PoolTotal(d[1]));
}

TEST(BattleScenario, SameScriptAndSeedGiveIdenticalBattles) {
  const std::string script = kRich +
                             "tap HUD/_buyRangeButton\ntap HUD/_buyMeleeButton\ntap HUD/_buyRangeButton\n"
                             "wait 1\ntap HUD/_StartFightButton\nwait 3\ndump\nwait 3\ndump\n";
  GameRun a = RunGame(script, MakeTempDir("same-a"), {}, 5);
  GameRun b = RunGame(script, MakeTempDir("same-b"), {}, 5);
  ASSERT_EQ(a.status, 0) << a.err;
  EXPECT_EQ(a.out, b.out);
}

// Seeded boards at generated levels, three fights each: every battle ends
// within the time limit plus the result's delay.
class BattleSoak : public ::testing::TestWithParam<unsigned> {};

TEST_P(BattleSoak, EveryBattleEndsInTime) {
  const unsigned seed = GetParam();
  std::mt19937 pick(seed);
  std::string script = kRich + "tap HUD/devPanelToggle\ntype HUD/_setLevelInput " +
                       std::to_string(10 + seed % 5) + "\ntap HUD/devSetLevel\ntap HUD/devPanelToggle\n";
  int monsters = 1 + static_cast<int>(pick() % 12);
  for (int i = 0; i < monsters; ++i)
    script += pick() % 2 ? "tap HUD/_buyRangeButton\n" : "tap HUD/_buyMeleeButton\n";
  script += "wait 1\ntap HUD/autoMergeButton\nwait 1\n";
  for (int fight = 0; fight < 3; ++fight)
    script +=
        "tap HUD/_StartFightButton\nwaitpopup GAME_RESULT_POPUP 185\ndump\n"
        "wait 3\ntap GAME_RESULT_POPUP/_claimButton\nwait 2\n";
  GameRun run = RunGame(script, MakeTempDir("soak"), {}, seed);
  ASSERT_EQ(run.status, 0) << run.err;
  auto d = run.Dumps();
  ASSERT_EQ(d.size(), 3u);
  for (auto& dump : d) {
    EXPECT_FALSE(dump["battle"]["result"].is_null());
    EXPECT_LE(dump["battle"]["elapsed"].get<double>(), 182.0);
  }
}

INSTANTIATE_TEST_SUITE_P(Seeds, BattleSoak, ::testing::Range(1u, 21u));

}  // namespace
