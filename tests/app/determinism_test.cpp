// The same script and seed give the same game, byte for byte, whichever way
// it runs: headless or in a window, plain or under the sanitizers, and with
// a restart in the middle where the saved state should carry over.
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/Json.h"
#include "support/RunGame.h"
#include "support/RunProgram.h"

namespace {

// Buys, merges, a battle to its result, a claim, the clock moving on.
const std::string kSession =
    "wait 0.5\ntap HUD/devPanelToggle\ntap HUD/devCheatGold\ntap HUD/devPanelToggle\nwait 1.5\n"
    "tap HUD/_buyRangeButton\ntap HUD/_buyRangeButton\ntap HUD/_buyMeleeButton\ntap HUD/_buyMeleeButton\n"
    "tap HUD/_buyRangeButton\ndrag 0 1\ndrag 2 3\nwait 1\ndump\n"
    "tap HUD/_StartFightButton\nwait 4\ndump\nwaitpopup GAME_RESULT_POPUP 200\nwait 1\ndump\n"
    "clock +90\nwait 2\ndump\n";
const std::vector<std::string> kStep = {"--step", "0.0166667"};

// "member.path: a vs b" of the first difference, or empty when equal.
std::string FirstDifference(const mg::Json& a, const mg::Json& b, const std::string& path) {
  if (a.type() != b.type()) return path + ": " + a.dump() + " vs " + b.dump();
  if (a.is_object()) {
    for (auto it = a.begin(); it != a.end(); ++it) {
      if (!b.contains(it.key())) return path + "." + it.key() + ": missing in the second";
      std::string d = FirstDifference(it.value(), b[it.key()], path + "." + it.key());
      if (!d.empty()) return d;
    }
    for (auto it = b.begin(); it != b.end(); ++it)
      if (!a.contains(it.key())) return path + "." + it.key() + ": missing in the first";
    return "";
  }
  if (a.is_array()) {
    for (size_t i = 0; i < std::min(a.size(), b.size()); ++i) {
      std::string d = FirstDifference(a[i], b[i], path + "[" + std::to_string(i) + "]");
      if (!d.empty()) return d;
    }
    if (a.size() != b.size()) return path + ": " + std::to_string(a.size()) + " vs " + std::to_string(b.size()) + " items";
    return "";
  }
  return a.dump() == b.dump() ? "" : path + ": " + a.dump() + " vs " + b.dump();
}

std::vector<mg::Json> DumpsOf(const std::string& out) {
  GameRun run;
  run.out = out;
  return run.Dumps();
}

// Byte-identical output, or the first differing dump member named.
void ExpectSameRun(const std::string& outA, const std::string& outB) {
  auto a = DumpsOf(outA), b = DumpsOf(outB);
  ASSERT_EQ(a.size(), b.size());
  ASSERT_FALSE(a.empty());
  for (size_t i = 0; i < a.size(); ++i) {
    std::string d = FirstDifference(a[i], b[i], "dump " + std::to_string(i + 1));
    ASSERT_EQ(d, "");
  }
  EXPECT_EQ(outA, outB);
}

TEST(Determinism, HeadlessAndWindowedGiveTheSameDumps) {
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display (./test provides one with xvfb-run)";
  GameRun headless = RunGame(kSession, MakeTempDir("det-headless"), kStep, 5);
  // The same screen size too: the dump holds screen positions of the bars.
  GameRun windowed = RunWindowedGame(kSession, MakeTempDir("det-window"), {"--window", "1080x1920"}, 5);
  ASSERT_EQ(headless.status, 0) << headless.err;
  ASSERT_EQ(windowed.status, 0) << windowed.err;
  ExpectSameRun(headless.out, windowed.out);
}

// ./test builds twice; the sanitizer build's run names the plain binary here.
TEST(Determinism, PlainAndSanitizerBuildsGiveTheSameDumps) {
  const char* other = std::getenv("MERGELING_PAIR_BINARY");
  if (!other) GTEST_SKIP() << "MERGELING_PAIR_BINARY names no second build";
  auto run = [&](const std::string& binary) {
    const std::string dir = MakeTempDir("det-build");
    return RunProgram({binary, "--headless", "--data-dir", dir, "--seed", "5", "--utc", "03/07/2026 10:00:00",
                       "--script", "-"},
                      kSession);
  };
  ProgramRun mine = run(MERGELING_BINARY), theirs = run(other);
  ASSERT_EQ(mine.status, 0) << mine.err;
  ASSERT_EQ(theirs.status, 0) << theirs.err;
  ExpectSameRun(mine.out, theirs.out);
}

// A restart keeps what was saved: the board, the profile, the level and the
// store come back as they were left, and the game goes on the same from there.
TEST(Determinism, RestartKeepsTheSavedState) {
  const std::string before =
      "wait 0.5\ntap HUD/devPanelToggle\ntap HUD/devCheatGold\ntap HUD/devPanelToggle\nwait 1.5\n"
      "tap HUD/_buyRangeButton\ntap HUD/_buyRangeButton\ntap HUD/_buyMeleeButton\ndrag 0 1\ndrag 2 6\nwait 1\n";
  GameRun plain = RunGame(before + "wait 3\ndump\n", MakeTempDir("det-plain"), {}, 9);
  GameRun restarted = RunGame(before + "restart\nwait 3\ndump\n", MakeTempDir("det-restart"), {}, 9);
  ASSERT_EQ(plain.status, 0) << plain.err;
  ASSERT_EQ(restarted.status, 0) << restarted.err;
  auto a = plain.Dumps(), b = restarted.Dumps();
  ASSERT_EQ(a.size(), 1u);
  ASSERT_EQ(b.size(), 1u);
  // A desk reload at level 0 shows the buy hint once: the one thing the restart adds.
  for (mg::Json* d : {&a[0], &b[0]}) (*d)["texts"].erase("HUD/buyHeroTut_text");
  for (const char* member : {"profile", "tiles", "level", "needToClearData", "popups", "controls", "texts"})
    EXPECT_EQ(FirstDifference(a[0][member], b[0][member], member), "");
  // The presence timestamp is rewritten at the restart's quit, the hint remembered; every other
  // key is as it was.
  mg::Json storeA = a[0]["store"], storeB = b[0]["store"];
  for (mg::Json* st : {&storeA, &storeB}) {
    st->erase("key_Offline_Reward");
    st->erase("key_Tutorial_ClickBuyMonster");
  }
  EXPECT_EQ(FirstDifference(storeA, storeB, "store"), "");
}

}  // namespace
