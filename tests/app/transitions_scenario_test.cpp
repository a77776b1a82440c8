// Presses at the wrong moment, played by scripts through the headless game.
// While a view switch or a popup's entry or exit runs, the layers it moves
// take no presses: the driver refuses them with its usual error and the dump
// leaves them out of `controls`. Once the screen is at rest they work again.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "support/RunGame.h"

namespace {

// A brand-new player claims the first-time reward and jumps to level 5 (no
// tutorial follows its win) against one weak enemy.
const std::string kAtLevel5 =
    "wait 3\ntap REWARD_POPUP/_claimButton\nwait 1.5\n"
    "tap HUD/devPanelToggle\ntype HUD/_setLevelInput 5\ntap HUD/devSetLevel\ntap HUD/devPanelToggle\nwait 0.5\n"
    "enemies 15@22:-0.9,0,-0.9\n";
// The quick win, waited for until the result's buttons have grown in. Its
// single coin reward with a video ready offers the wheel.
const std::string kWon = kAtLevel5 + "tap HUD/_StartFightButton\nwaitpopup GAME_RESULT_POPUP 200\nwait 3\n";
const std::string kClaimed = kWon + "tap GAME_RESULT_POPUP/_claimButton\n";
// Three monsters of one form on a new player's board, and the fight begun.
const std::string kFighting =
    "wait 3\ntap REWARD_POPUP/_claimButton\nwait 1.5\ndesk 0:0 1:0 2:0\ntap HUD/_StartFightButton\n";

bool Lists(const mg::Json& dump, const std::string& path) {
  for (const mg::Json& c : dump["controls"])
    if (c == path) return true;
  return false;
}

struct StrayPress {
  const char* name;
  std::string before;  // ends in the moment of the press
  std::string path;
  const char* refusal;  // how the driver refuses it
};
void PrintTo(const StrayPress& c, std::ostream* os) { *os << c.name; }

class TransitionPress : public ::testing::TestWithParam<StrayPress> {};

TEST_P(TransitionPress, IsRefusedAndNotListed) {
  const StrayPress& c = GetParam();
  GameRun run = RunGame(c.before + "dump\ntap " + c.path + "\n", MakeTempDir("stray"));
  EXPECT_EQ(run.status, 2) << "the press was taken";
  EXPECT_NE(run.err.find(c.path + " is not " + c.refusal), std::string::npos) << run.err;
  auto d = run.Dumps();
  ASSERT_EQ(d.size(), 1u) << run.err;
  EXPECT_FALSE(Lists(d[0], c.path)) << d[0]["controls"];
}

INSTANTIATE_TEST_SUITE_P(
    Moments, TransitionPress,
    ::testing::Values(
        // The result pays its plain reward, then the wheel would pay its prize too.
        StrayPress{"spin_while_the_claimed_result_closes", kClaimed, "GAME_RESULT_POPUP/_spinButton",
                   "interactable"},
        // The fade-out of the battle layer would stop the new battle for ever.
        StrayPress{"fight_while_the_home_view_fades_in", kClaimed + "wait 0.2\n", "HUD/_StartFightButton",
                   "interactable"},
        // Units already fighting would be merged away; a bought one would stand idle.
        StrayPress{"auto_merge_while_the_battle_view_fades_in", kFighting, "HUD/autoMergeButton", "interactable"},
        StrayPress{"buy_while_the_battle_view_fades_in", kFighting, "HUD/_buyRangeButton", "interactable"},
        // Before the opening has laid the HUD out: the wheel at level 0, an empty collection.
        StrayPress{"daily_wheel_in_the_first_second", "frames 5\n", "HUD/_spinButton", "visible"},
        StrayPress{"collection_in_the_first_second", "frames 5\n", "HUD/_cardCollectionButton", "visible"},
        // A level entered mid-fight swaps in enemies that cannot die.
        StrayPress{"developer_toggle_in_a_battle", kFighting + "wait 1\n", "HUD/devPanelToggle", "visible"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TransitionScenario, OnceAtRestTheResultPaysOnceAndTheNextBattlePlaysToItsEnd) {
  GameRun run = RunGame(kClaimed + "dump\nwait 0.3\ndump\ntap HUD/_StartFightButton\n"
                        "waitpopup GAME_RESULT_POPUP 200\ndump\n",
                        MakeTempDir("at-rest"));
  ASSERT_EQ(run.status, 0) << run.err;
  auto d = run.Dumps();
  ASSERT_EQ(d.size(), 3u);
  EXPECT_TRUE(d[0]["controls"].empty()) << "the closing result and the home view fading in: " << d[0]["controls"];
  EXPECT_TRUE(Lists(d[1], "HUD/_StartFightButton")) << d[1]["controls"];
  EXPECT_TRUE(Lists(d[1], "HUD/devPanelToggle"));
  EXPECT_EQ(d[1]["profile"]["coin"], d[0]["profile"]["coin"]) << "nothing more paid after the claim";
  EXPECT_FALSE(d[2]["battle"]["result"].is_null()) << "the second battle ended";
}

TEST(TransitionScenario, TheHomeViewShowsOnceTheOpeningHasLaidItOut) {
  // A player who has played: no first-time reward covers the home view.
  GameRun run = RunGame(kAtLevel5 + "restart\nframes 5\ndump\nwait 1.5\ndump\n", MakeTempDir("opening"));
  ASSERT_EQ(run.status, 0) << run.err;
  auto d = run.Dumps();
  ASSERT_EQ(d.size(), 2u);
  EXPECT_EQ(d[0]["controls"], mg::Json::array({"HUD/devPanelToggle"}));
  for (const char* path : {"HUD/_cardCollectionButton", "HUD/_StartFightButton", "HUD/settingsButton"})
    EXPECT_TRUE(Lists(d[1], path)) << path << " in " << d[1]["controls"];
  EXPECT_NE(d[1]["texts"]["HUD/_priceMonsterRange"], "0");
}

}  // namespace
