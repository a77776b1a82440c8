// The hints across restarts at levels 0, 1 and 2, as a player meets them.
#include <gtest/gtest.h>

#include "support/RunGame.h"

namespace {
// The toggle is tapped at both ends, so the panel is left as it was found. The text ends with a
// newline, so more script can follow directly.
std::string SetLevel(int level) {
  return "tap HUD/devPanelToggle\ntype HUD/_setLevelInput " + std::to_string(level) +
         "\ntap HUD/devSetLevel\ntap HUD/devPanelToggle\n";
}
}  // namespace

TEST(TutorialScenario, EachHintOnceAcrossRestarts) {
  // Each dump is later read by its position, so adding or removing one shifts all the numbers
  // below.
  const std::string script =
      "wait 0.5\ntap HUD/devPanelToggle\ntap HUD/devCheatGold\ntap HUD/devPanelToggle\nwait 1.5\ntap HUD/_buyRangeButton\n"
      "dump\n"                                             // 0: no reload since the purchase
      "restart\nwait 3\ndump\n"                            // 1: level 0, the buy hint
      "pointer down 540 900\npointer up 540 900\ndump\n"   // 2: the first press closes it
      "restart\nwait 3\ndump\n" +                          // 3: never again
      SetLevel(1) +
      "restart\nwait 3\ndump\n"                            // 4: the merge popup
      "restart\nwait 3\ndump\n"                            // 5: left without confirming: again
      "tap MERGE_TUT_POPUP/confirmButton\nwait 1\n"
      "restart\nwait 3\ndump\n" +                          // 6: confirmed: gone
      SetLevel(2) +
      "restart\nwait 3\ndump\n"                            // 7: the collection hint
      "restart\nwait 3\ndump\n";                           // 8: shown once only
  GameRun run = RunGame(script, MakeTempDir("tutorials"));
  // A refused tap would end the run with a nonzero status, so this also shows that each button was
  // there to be pressed.
  ASSERT_EQ(run.status, 0) << run.err;
  auto d = run.Dumps();
  ASSERT_EQ(d.size(), 9u);
  auto hint = [&](size_t i, const char* which) { return d[i]["tutorials"][which].get<bool>(); };
  // Searches the whole list, because the popup need not be the only one or the last one open.
  auto mergeOpen = [&](size_t i) {
    for (const auto& p : d[i]["popups"])
      if (p["type"] == "MERGE_TUT_POPUP") return true;
    return false;
  };
  EXPECT_FALSE(hint(0, "buyHint"));
  EXPECT_EQ(d[0]["tutorials"]["key_Tutorial_ClickBuyMonster"], 0);
  EXPECT_TRUE(hint(1, "buyHint"));
  // The mark is already set while the hint is still on screen: showing it is what counts, not
  // closing it.
  EXPECT_EQ(d[1]["tutorials"]["key_Tutorial_ClickBuyMonster"], 1);
  EXPECT_FALSE(hint(2, "buyHint"));
  EXPECT_FALSE(hint(3, "buyHint"));
  EXPECT_TRUE(mergeOpen(4));
  EXPECT_TRUE(mergeOpen(5));
  // Unlike the buy hint, this popup has now been shown twice and is still unmarked; only its
  // confirm button sets the mark.
  EXPECT_EQ(d[5]["tutorials"]["key_Tutorial_MergeMonster"], 0);
  EXPECT_FALSE(mergeOpen(6));
  EXPECT_EQ(d[6]["tutorials"]["key_Tutorial_MergeMonster"], 1);
  // Level 2 is set after this dump, so the collection hint is not yet due.
  EXPECT_FALSE(hint(6, "collectionHint"));
  EXPECT_TRUE(hint(7, "collectionHint"));
  // No press came between dumps 7 and 8, so being shown was enough to retire it.
  EXPECT_FALSE(hint(8, "collectionHint"));
  // Compares the whole object, so an added or missing key fails too. The sell mark is still 0
  // after levels 0 to 2.
  EXPECT_EQ(d[8]["tutorials"],
            (mg::Json{{"key_Tutorial_MergeMonster", 1},
                      {"key_Tutorial_OpenCollectionMonster", 1},
                      {"key_Tutorial_ClickBuyMonster", 1},
                      {"key_Tutorial_SellMonster", 0},
                      {"buyHint", false},
                      {"collectionHint", false}}));
}

TEST(TutorialScenario, SellTutorialOnlyFromTheDeveloperPanel) {
  GameRun run = RunGame(
      "wait 3\ntap REWARD_POPUP/_claimButton\nwait 1.5\ntap HUD/devPanelToggle\ntap HUD/devSellTutorial\nwait 1\ndump\n"
      "tap SELL_TUT_POPUP/confirmButton\nwait 1\ndump\n",
      MakeTempDir("selltut"));
  ASSERT_EQ(run.status, 0) << run.err;
  auto d = run.Dumps();
  // The last entry is checked, so the sell popup must be listed after any others that are open.
  EXPECT_EQ(d[0]["popups"].back()["type"], "SELL_TUT_POPUP");
  // Read after the confirm tap and a second's wait.
  EXPECT_EQ(d[1]["tutorials"]["key_Tutorial_SellMonster"], 1);
}
