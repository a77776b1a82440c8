// Whole-game scenarios on the home board, played by scripts through the headless game.
#include <gtest/gtest.h>

#include <string>

#include "platform/SqliteStore.h"
#include "support/RunGame.h"

namespace {

// Arrive on the board and take a billion developer coins.
// Coins before the camera arrives (1 s): a player with coins gets no first-time reward.
const std::string kRich =
    "wait 0.5\ntap HUD/devPanelToggle\ntap HUD/devCheatGold\ntap HUD/devPanelToggle\nwait 1.5\n";

// The order of the list counts: the tests compare it as an ordered array.
mg::Json Desk(const mg::Json& dump) { return dump["profile"]["monsterOnDesk"]; }

// The stored names are not coordinates: x holds the monster's form and y its tile.
mg::Json Entry(int form, int tile) { return {{"x", form}, {"y", tile}}; }

// One dump follows each step, and each expectation builds on the list the step before left behind.
TEST(BoardScenario, BuyMoveSwapAndMerge) {
  GameRun run = RunGame(kRich +
                            "tap HUD/_buyRangeButton\ntap HUD/_buyMeleeButton\nwait 1\ndump\n"
                            "drag 0 5\nwait 1\ndump\n"      // move
                            "drag 5 1\nwait 1\ndump\n"      // swap with the melee monster
                            "tap HUD/_buyRangeButton\nwait 1\ndrag 0 1\nwait 1\ndump\n",  // merge
                        MakeTempDir("board"));
  ASSERT_EQ(run.status, 0) << run.err;
  auto d = run.Dumps();
  ASSERT_EQ(d.size(), 4u);
  // The purchases take tiles 0 and 1 in the order bought; ranged starts at form 0, melee at form
  // 15.
  EXPECT_EQ(Desk(d[0]), mg::Json::array({Entry(0, 0), Entry(15, 1)}));
  int64_t coinsAfterBuying = d[0]["profile"]["coin"];
  // An exact sum, 999999800, so any other income, such as a first-time reward, would fail it.
  EXPECT_EQ(coinsAfterBuying, 1000000000 - 100 - 100);

  // A move takes the entry out and appends it with its new tile, which is why form 15 now comes
  // first.
  EXPECT_EQ(Desk(d[1]), mg::Json::array({Entry(15, 1), Entry(0, 5)}));
  EXPECT_EQ(d[1]["tiles"][0], -1);
  EXPECT_EQ(d[1]["tiles"][5], 0);

  // Swap: the dragged monster's entry first, then the other's.
  EXPECT_EQ(Desk(d[2]), mg::Json::array({Entry(0, 1), Entry(15, 5)}));

  // The new ranged monster lands on tile 0; dropped on the ranged one on tile 1
  // both become one monster of the next form there.
  auto desk = Desk(d[3]);
  // Before this drag the list is (0,1), (15,5), (0,0). Both form 0 entries go and (1,1) is
  // appended, so the melee entry moves to the front.
  EXPECT_EQ(desk, mg::Json::array({Entry(15, 5), Entry(1, 1)}));
  EXPECT_EQ(d[3]["tiles"][0], -1);
  // Only the third purchase is paid for; moving, swapping and merging cost nothing.
  EXPECT_EQ(d[3]["profile"]["coin"], coinsAfterBuying - 100);
  // Every move is already in the store.
  auto stored = mg::ParseJson(d[3]["store"]["KEY_PLAYER_DATA"].get<std::string>());
  // Stops the test before the dereference below if the stored text does not parse.
  ASSERT_TRUE(stored);
  EXPECT_EQ((*stored)["monsterOnDesk"], desk);
}

// Two dumps bracket the card's life: 5 frames after the drop, then 3 seconds later.
TEST(BoardScenario, MergeIntoANewFormShowsItsCard) {
  GameRun run = RunGame(kRich + "tap HUD/_buyRangeButton\ntap HUD/_buyRangeButton\nwait 1\n"
                                "drag 0 1\nframes 5\ndump\nwait 3\ndump\n",
                        MakeTempDir("merge"));
  ASSERT_EQ(run.status, 0) << run.err;
  auto d = run.Dumps();
  ASSERT_EQ(d.size(), 2u);
  EXPECT_EQ(Desk(d[0]), mg::Json::array({Entry(1, 1)}));
  // The pool records forms obtained, so form 0 stays in it although no monster of that form is
  // left on the desk.
  EXPECT_EQ(d[0]["profile"]["monsterPool"], mg::Json::array({0, 1}));
  EXPECT_EQ(d[0]["tiles"][0], -1);
  EXPECT_EQ(d[0]["tiles"][1], 1);
  // The card is on screen just after the merge and gone once it has flown off.
  auto hasCard = [](const mg::Json& dump) {
    for (auto& c : dump["controls"])
      if (c.get<std::string>().find("MonsterCard") != std::string::npos) return true;
    return false;
  };
  EXPECT_TRUE(hasCard(d[0]));
  EXPECT_FALSE(hasCard(d[1]));
}

// The dump follows the press with no wait, so the merge must already be in the profile by then. Of
// three equal monsters one is left over.
TEST(BoardScenario, AutoMergeLandsOnTheLaterEntry) {
  GameRun run = RunGame(kRich + "tap HUD/_buyRangeButton\ntap HUD/_buyRangeButton\n"
                                "tap HUD/_buyRangeButton\nwait 1\ntap HUD/autoMergeButton\ndump\n",
                        MakeTempDir("automerge"));
  ASSERT_EQ(run.status, 0) << run.err;
  auto d = run.Dumps().at(0);
  // Entries (0,0), (0,1), (0,2): the pass from the end merges 2 with 1 onto tile 2.
  EXPECT_EQ(Desk(d), mg::Json::array({Entry(0, 0), Entry(1, 2)}));
}

TEST(BoardScenario, FullBoardShowsNoticeAndKeepsCoins) {
  std::string script = kRich;
  // Twenty purchases fill all the tiles; the one after the first dump is the twenty-first and has
  // to be refused.
  for (int i = 0; i < 20; ++i) script += "tap HUD/_buyRangeButton\nwait 0.1\n";
  script += "wait 1\ndump\ntap HUD/_buyRangeButton\nframes 30\ndump\nwait 3\ndump\n";
  GameRun run = RunGame(script, MakeTempDir("full"));
  ASSERT_EQ(run.status, 0) << run.err;
  auto d = run.Dumps();
  ASSERT_EQ(d.size(), 3u);
  // Confirms that the board really was full before the refused purchase.
  EXPECT_EQ(Desk(d[0]).size(), 20u);
  EXPECT_EQ(d[1]["profile"]["coin"], d[0]["profile"]["coin"]);
  ASSERT_EQ(d[1]["popups"].size(), 1u);
  EXPECT_EQ(d[1]["popups"][0]["type"], "NOTICE_POPUP");
  EXPECT_EQ(d[1]["texts"]["NOTICE_POPUP/_textNotice"], "No empty slot");
  EXPECT_TRUE(d[2]["popups"].empty());
}

// No wait separates the drag from the restart, so the move must be stored by the time the game
// stops.
TEST(BoardScenario, RestartKeepsTheBoard) {
  GameRun run = RunGame(kRich + "tap HUD/_buyRangeButton\ntap HUD/_buyMeleeButton\nwait 1\n"
                                "drag 1 7\nrestart\nwait 2\ndump\n",
                        MakeTempDir("keep"));
  ASSERT_EQ(run.status, 0) << run.err;
  auto d = run.Dumps().at(0);
  EXPECT_EQ(Desk(d), mg::Json::array({Entry(0, 0), Entry(15, 7)}));
  // The tiles are checked besides the profile, to show that the monsters were put back on the
  // board and not merely loaded.
  EXPECT_EQ(d["tiles"][0], 0);
  EXPECT_EQ(d["tiles"][7], 15);
  EXPECT_EQ(d["tiles"][1], -1);
}

TEST(BoardScenario, CorruptSavedLevelIsKeptAsideAndANewOneGenerated) {
  std::string dir = MakeTempDir("badlevel");
  {
    // The inner scope closes this store before the game opens the same database.
    mg::SqliteStore store(dir + "/prefs.sqlite3");
    // The profile itself is valid. Level 12 lies past the hand-made levels, which end at 9, so its
    // enemies come from the generator and are kept under the second key.
    store.SetString("KEY_PLAYER_DATA",
                    R"({"monsterOnDesk":[{"x":0,"y":0}],"monsterPool":[0,15],"coin":50,)"
                    R"("levelProgress":12,"currentVersion":"0.1.0"})");
    store.SetString("FKJDNSF_MFDS", "{\"data\": [ broken");
    store.Flush();
  }
  GameRun run = RunGame("wait 2\ndump\n", dir);
  ASSERT_EQ(run.status, 0) << run.err;
  auto d = run.Dumps().at(0);
  // The unreadable text is kept unchanged under a key of its own, while the original key takes the
  // new level.
  EXPECT_EQ(d["store"]["FKJDNSF_MFDS_unreadable"], "{\"data\": [ broken");
  auto saved = mg::ParseJson(d["store"]["FKJDNSF_MFDS"].get<std::string>());
  ASSERT_TRUE(saved);
  // What was saved is the level on the board, not a second one generated separately.
  EXPECT_EQ((*saved)["data"], d["level"]);
  EXPECT_NE(run.err.find("FKJDNSF_MFDS"), std::string::npos) << run.err;
}

TEST(BoardScenario, StoredDeskWithTwoEntriesOnATileKeepsTheFirstThroughMovesAndRestarts) {
  std::string dir = MakeTempDir("twoontile");
  {
    mg::SqliteStore store(dir + "/prefs.sqlite3");
    // Only the first of the four entries is usable: the second shares its tile, the third has text
    // for a form, and the fourth is a boss. The coins are negative as well.
    store.SetString("KEY_PLAYER_DATA",
                    R"({"monsterOnDesk":[{"x":0,"y":2},{"x":15,"y":2},{"x":"1","y":4},{"x":31,"y":6}],)"
                    R"("monsterPool":[0,15],"coin":-50,"currentVersion":"0.1.0"})");
    store.Flush();
  }
  // The monster leaves tile 2, the game restarts, and it comes back before the crash. An entry for
  // form 15 still kept on tile 2 would show up again along the way.
  GameRun run =
      RunGame("wait 2\ndump\ndrag 2 5\nwait 1\nrestart\nwait 2\ndrag 5 2\nwait 1\ncrash\nwait 2\ndump\n", dir);
  ASSERT_EQ(run.status, 0) << run.err;
  auto d = run.Dumps();
  ASSERT_EQ(d.size(), 2u);
  EXPECT_EQ(Desk(d[0]), mg::Json::array({Entry(0, 2)}));
  EXPECT_EQ(d[0]["tiles"][2], 0);
  EXPECT_EQ(d[0]["tiles"][6], -1) << "a boss never stands on the player's side";
  EXPECT_EQ(d[0]["profile"]["coin"], 0);
  EXPECT_EQ(Desk(d[1]), mg::Json::array({Entry(0, 2)}));
  // The text is compared whole, so one message more or fewer fails. The index in monsterOnDesk[2]
  // counts from 0 and means the third entry, whose x is the text "1".
  EXPECT_EQ(run.Problems(),
            "error: KEY_PLAYER_DATA: field \"monsterOnDesk[2].x\": expected a 32-bit integer; what does not read is "
            "left at its default or out of the list, and the stored text is kept under KEY_PLAYER_DATA_unreadable\n"
            "error: profile: desk entries dropped: form 15 on tile 2 (the tile is taken); form 31 on tile 6 (a boss)\n"
            "error: profile: values out of range: coin -50 set to 0\n");
}

}  // namespace
