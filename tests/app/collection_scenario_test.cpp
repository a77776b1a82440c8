// The collection as a player reaches it: cards in the order obtained, and a
// full collection whose last card is reached by scrolling.
#include <gtest/gtest.h>

#include <algorithm>

#include "support/RunGame.h"

namespace {
// The first-time reward (form 0 on tile 2), a melee and a ranged purchase, the ranged one merged onto tile 2.
const char* kBuyAndMerge =
    "wait 3\ntap REWARD_POPUP/_claimButton\nwait 1.5\n"
    "tap HUD/_buyMeleeButton\ntap HUD/_buyRangeButton\ndrag 1 2\nwait 1\n"
    // The first-time spawn hides the collection button until the next desk reload.
    "restart\nwait 3\n";
const char* kStart = "wait 3\ntap REWARD_POPUP/_claimButton\nwait 1.5\nrestart\nwait 3\n";

bool HasControl(const mg::Json& dump, const std::string& path) {
  const auto& c = dump["controls"];
  return std::find(c.begin(), c.end(), path) != c.end();
}
}  // namespace

TEST(CollectionScenario, CardsInTheOrderObtained) {
  GameRun run = RunGame(std::string(kBuyAndMerge) + "tap HUD/_cardCollectionButton\nwait 1\ndump\n",
                        MakeTempDir("collection"));
  ASSERT_EQ(run.status, 0) << run.err;
  const mg::Json popup = run.Dumps().at(0)["popups"].at(0);
  ASSERT_EQ(popup["type"], "MONSTER_COLLECTION_POPUP");
  struct Card {
    int id;
    const char* hp;
    const char* damage;
    int type;
  } expected[] = {{0, "8", "4", 0}, {15, "22", "3", 1}, {1, "17", "8", 0}};
  ASSERT_EQ(popup["cards"].size(), 3u);
  for (size_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(popup["cards"][i]["id"], expected[i].id);
    EXPECT_EQ(popup["cards"][i]["hp"], expected[i].hp);
    EXPECT_EQ(popup["cards"][i]["damage"], expected[i].damage);
    EXPECT_EQ(popup["cards"][i]["type"], expected[i].type);
    EXPECT_EQ(popup["cards"][i]["portrait"], "portrait/" + std::to_string(expected[i].id));
  }
  EXPECT_EQ(popup["hiddenCards"], 23);
  EXPECT_EQ(popup["detail"], nullptr);
}

TEST(CollectionScenario, TheLastOfAFullCollectionIsReachedByScrolling) {
  GameRun run = RunGame(
      std::string(kStart) + "tap HUD/devPanelToggle\ntap HUD/devHackAllMonster\ntap HUD/devPanelToggle\n"
      "tap HUD/_cardCollectionButton\nwait 1\ndump\n"
      "scroll MONSTER_COLLECTION_POPUP/_scrollView 5000\ndump\n"
      "tap MONSTER_COLLECTION_POPUP/card.25\nwait 1\ndump\n",
      MakeTempDir("fullcollection"));
  ASSERT_EQ(run.status, 0) << run.err;
  auto d = run.Dumps();
  ASSERT_EQ(d.size(), 3u);
  EXPECT_EQ(d[0]["popups"][0]["cards"].size(), 26u);
  EXPECT_TRUE(HasControl(d[0], "MONSTER_COLLECTION_POPUP/card.0"));
  EXPECT_FALSE(HasControl(d[0], "MONSTER_COLLECTION_POPUP/card.25"));
  EXPECT_TRUE(HasControl(d[1], "MONSTER_COLLECTION_POPUP/card.25"));
  EXPECT_FALSE(HasControl(d[1], "MONSTER_COLLECTION_POPUP/card.0"));
  EXPECT_EQ(d[2]["popups"][0]["detail"]["id"], d[2]["popups"][0]["cards"][25]["id"]);

  // Before scrolling the same tap fails: the card is clipped.
  GameRun early = RunGame(
      std::string(kStart) + "tap HUD/devPanelToggle\ntap HUD/devHackAllMonster\ntap HUD/devPanelToggle\n"
      "tap HUD/_cardCollectionButton\nwait 1\ntap MONSTER_COLLECTION_POPUP/card.25\n",
      MakeTempDir("clipped"));
  EXPECT_EQ(early.status, 2);
  EXPECT_NE(early.err.find("card.25 is "), std::string::npos) << early.err;
}
