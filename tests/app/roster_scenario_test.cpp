// The roster in the whole game: the boss levels fought from a laid-out desk,
// the dark elf's blink on the real board, and the board-laying commands'
// errors.
#include <gtest/gtest.h>

#include <string>

#include "support/RunGame.h"

namespace {

// Takes the first-time reward, sets the level through the developer panel and lays out a
// mid-game desk.
std::string AtLevel(int level, const std::string& desk) {
  return "wait 3\ntap REWARD_POPUP/_claimButton\nwait 1.5\ntap HUD/devPanelToggle\ntype HUD/_setLevelInput " + std::to_string(level) +
         "\ntap HUD/devSetLevel\ntap HUD/devPanelToggle\nwait 1\ndesk " + desk + "\nwait 1\n";
}

// The greedy player's boards on its first try at each boss level (see the
// balance tool's campaign), the dragon's with a guardian that walks into the rain.
const char* const kLevel4Desk = "2:2 4:4";
const char* const kLevel7Desk = "0:0 2:2 5:5";
const char* const kLevel9Desk = "2:2 4:4 5:5 7:19";
const std::string kFight = "tap HUD/_StartFightButton\nwaitpopup GAME_RESULT_POPUP 190\ndump\n";

struct BossLevel {
  int level;
  const char* desk;
  const char* skillTemplate;  // spawned by the boss of the level
};

class BossLevelScenario : public ::testing::TestWithParam<BossLevel> {};

TEST_P(BossLevelScenario, EndsInOneResultWithTheBossesEffectsSpawned) {
  const BossLevel& c = GetParam();
  GameRun run = RunGame(AtLevel(c.level, c.desk) + kFight, MakeTempDir("boss" + std::to_string(c.level)));
  ASSERT_EQ(run.status, 0) << run.err;
  auto d = run.Dumps();
  ASSERT_EQ(d.size(), 1u);
  const mg::Json& battle = d[0]["battle"];
  EXPECT_TRUE(battle["result"] == "win" || battle["result"] == "lose") << battle.dump();
  EXPECT_EQ(battle["endReason"], "last_death");
  EXPECT_EQ(battle["resultsShown"], 1);
  EXPECT_TRUE(d[0]["spawns"].contains(c.skillTemplate)) << d[0]["spawns"].dump();
}

INSTANTIATE_TEST_SUITE_P(Levels, BossLevelScenario,
                         ::testing::Values(BossLevel{4, kLevel4Desk, "KnightBossAAFx"},
                                           BossLevel{7, kLevel7Desk, "CentaurSkillSlashFx"},
                                           BossLevel{9, kLevel9Desk, "DragonSkill"}),
                         [](const auto& info) { return "level_" + std::to_string(info.param.level); });

TEST(RosterScenario, TheDragonRainsFiveMeteorsAtATimeAndBurnsWhomItHits) {
  GameRun run = RunGame(AtLevel(9, kLevel9Desk) + kFight, MakeTempDir("dragon"));
  ASSERT_EQ(run.status, 0) << run.err;
  auto d = run.Dumps();
  ASSERT_EQ(d.size(), 1u);
  EXPECT_EQ(d[0]["battle"]["endReason"], "last_death");
  const mg::Json& spawns = d[0]["spawns"];
  ASSERT_TRUE(spawns.contains("DragonSkill"));
  const int meteors = spawns["DragonSkill"].get<int>();
  EXPECT_GT(meteors, 0);
  EXPECT_EQ(meteors % 5, 0);
  EXPECT_TRUE(spawns.contains("2_BuffFx")) << spawns.dump();
}

TEST(RosterScenario, APlayerSideDarkElfBlinksToTheLastEmptyTileAndShowsAgain) {
  // An enemy on tile 39 first, to learn where that tile lies; then the only
  // enemy stands next to it, so the elf strikes from where it lands.
  GameRun run = RunGame(
      "wait 3\ntap REWARD_POPUP/_claimButton\nwait 1.5\ndesk 0:22\nenemies 1@39\ndump\nenemies 1@38\nwait 1\n"
      "tap HUD/_StartFightButton\nwait 0.5\ndump\n",
      MakeTempDir("elf"));
  ASSERT_EQ(run.status, 0) << run.err;
  auto d = run.Dumps();
  ASSERT_EQ(d.size(), 2u);
  ASSERT_EQ(d[0]["teams"][1].size(), 1u);
  const mg::Json tile39 = d[0]["teams"][1][0]["pos"];
  const mg::Json& elf = d[1]["teams"][0][0];
  EXPECT_EQ(elf["form"], 22);
  EXPECT_NEAR(elf["pos"][0].get<double>(), tile39[0].get<double>(), 1e-3);
  EXPECT_NEAR(elf["pos"][2].get<double>(), tile39[2].get<double>(), 1e-3);
  EXPECT_NEAR(elf["opacity"].get<double>(), 1.0, 1e-6);
}

struct BadLine {
  const char* name;
  const char* line;
  const char* error;
};

class BoardCommandErrors : public ::testing::TestWithParam<BadLine> {};

TEST_P(BoardCommandErrors, StopTheScriptNamingTheLineAndKeepTheSavedDesk) {
  const BadLine& c = GetParam();
  const std::string dir = MakeTempDir(std::string("bad_") + c.name);
  GameRun run = RunGame(std::string("wait 2\ndesk 0:15\n") + c.line + "\n", dir);
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.Problems(), std::string("error: line 3: ") + c.error + "\n");
  GameRun again = RunGame("wait 1\ndump\n", dir);
  ASSERT_EQ(again.status, 0) << again.err;
  auto d = again.Dumps();
  ASSERT_EQ(d.size(), 1u);
  EXPECT_EQ(d[0]["profile"]["monsterOnDesk"].dump(), "[{\"x\":15,\"y\":0}]") << "nothing saved is lost";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BoardCommandErrors,
    ::testing::Values(BadLine{"unknown_form", "desk 1:14", "1:14: no monster form 14"},
                      BadLine{"enemy_tile_on_the_desk", "desk 20:15", "20:15: tile 20 is not a player tile (0-19)"},
                      BadLine{"tile_twice", "desk 1:15 1:16", "1:16: tile 1 is given twice"},
                      BadLine{"not_a_pair", "desk 1-15", "1-15: not TILE:FORM"},
                      BadLine{"enemy_on_a_player_tile", "enemies 15@3", "15@3: tile 3 is not an enemy tile (20-39)"},
                      BadLine{"enemy_tile_twice", "enemies 15@21 16@21", "16@21: tile 21 is given twice"},
                      BadLine{"unknown_enemy", "enemies 99@21", "99@21: no monster form 99"},
                      BadLine{"short_bonus", "enemies 15@21:0.5,0", "15@21:0.5,0: the bonus is not HP,DEF,DMG"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RosterScenario, EnemiesTakeTheirBonusesOnTheCurrentLevel) {
  GameRun run = RunGame("wait 2\nenemies 15@21:1,0,0 15@22\ndump\n", MakeTempDir("bonus"));
  ASSERT_EQ(run.status, 0) << run.err;
  auto d = run.Dumps();
  ASSERT_EQ(d.size(), 1u);
  const mg::Json& enemies = d[0]["teams"][1];
  ASSERT_EQ(enemies.size(), 2u);
  EXPECT_EQ(enemies[0]["tile"], 21);
  EXPECT_EQ(enemies[1]["tile"], 22);
  EXPECT_GT(enemies[0]["hp"].get<int>(), enemies[1]["hp"].get<int>());
  EXPECT_EQ(d[0]["level"].size(), 2u);
}

}  // namespace
