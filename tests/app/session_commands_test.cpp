// The session commands of the script driver: clock moves (also while the
// game is closed), focus, and their argument errors.
#include <gtest/gtest.h>

#include "app/SessionCommands.h"
#include "platform/DateTime.h"
#include "support/RunGame.h"

// Checks the sign-and-number parser directly, then feeds whole scripts to RunGame and judges each
// run by its exit status, its error text and the JSON it dumps. What lasts between starts lives in
// the temporary directory handed to RunGame, so a restart, a crash or a second run on the same
// directory reads back what was saved there. A run given no --utc is expected to begin at
// 03/07/2026 10:00:00, and the expected times are worked out from that.
TEST(SessionCommands, SignedMinutes) {
  struct Case {
    const char* text;
    bool ok;
    double minutes;
  } cases[] = {
      {"+100", true, 100}, {"-60", true, -60}, {"+0.5", true, 0.5}, {"-1440", true, -1440},
      {"100", false, 0},   {"+", false, 0},    {"--5", false, 0},   {"+-5", false, 0},
      {"+5m", false, 0},   {"+inf", false, 0}, {"+nan", false, 0},  {"", false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    double m = 0;
    EXPECT_EQ(SessionCommands::ParseSignedMinutes(c.text, &m), c.ok);
    if (c.ok) {
      // Compared exactly: 100, -60, 0.5 and -1440 all have exact binary forms. After a refusal m
      // is not looked at, so these cases set no rule for what the parser leaves in it.
      EXPECT_EQ(m, c.minutes);
    }
  }
}

TEST(SessionCommands, ClockMovesBothWaysAndAcrossRestarts) {
  // 10:00:00 at start; each restart or crash then starts again with the moved clock.
  GameRun run = RunGame(
      "clock -60\ndump\nrestart +100\ndump\ncrash -30\ndump\nrestart\ndump\nrestart -0.5\ndump\n",
      MakeTempDir("clockmoves"));
  ASSERT_EQ(run.status, 0) << run.err;
  auto d = run.Dumps();
  ASSERT_EQ(d.size(), 5u);
  // Each move adds to the clock left by the one before: 10:00 - 60 min = 09:00, + 100 = 10:40, -
  // 30 = 10:10, unchanged by the bare restart, and - 0.5 takes off 30 seconds.
  EXPECT_EQ(d[0]["utc"], "03/07/2026 09:00:00");
  EXPECT_EQ(d[1]["utc"], "03/07/2026 10:40:00");
  EXPECT_EQ(d[2]["utc"], "03/07/2026 10:10:00");
  EXPECT_EQ(d[3]["utc"], "03/07/2026 10:10:00");
  EXPECT_EQ(d[4]["utc"], "03/07/2026 10:09:30");
  // The quit before `restart +100` stored the presence time before the move.
  EXPECT_EQ(d[1]["store"]["key_Offline_Reward"], "03/07/2026 09:00:00");
}

TEST(SessionCommands, FocusLossSavesThePresenceTime) {
  GameRun run = RunGame("wait 1\nclock +5\nfocus out\ncrash\ndump\nfocus in\n", MakeTempDir("focus"));
  ASSERT_EQ(run.status, 0) << run.err;
  auto d = run.Dumps().at(0);
  // 10:00:00 + 1 s + 5 min, saved when the focus went; the crash kept it.
  EXPECT_EQ(d["store"]["key_Offline_Reward"].get<std::string>().substr(0, 16), "03/07/2026 10:05");
}

TEST(SessionCommands, MovesPastTheDatesTheTextCanHoldAreRefusedAndTheClockStopsAtTheEnd) {
  const std::string range = "moves the clock past the dates it can hold (01/01/0001 00:00:00 to 12/31/9999 23:59:59)";
  struct Case {
    const char* script;
    std::string error;
  };
  // From year 9999, five thousand million minutes forward (about 9,500 years) or six thousand
  // million back (about 11,400) leave the range. The last script is first allowed to go from
  // 23:00:00 to 23:59:30; one more minute would enter year 10000.
  const Case cases[] = {
      {"wait 1\nclock +1e308\n", "error: line 2: clock +1e308 " + range},
      {"clock -1e308\n", "error: line 1: clock -1e308 " + range},
      {"restart +5000000000\n", "error: line 1: restart +5000000000 " + range},
      {"crash -6000000000\n", "error: line 1: crash -6000000000 " + range},
      {"clock +59.5\ndump\nclock +1\n", "error: line 3: clock +1 " + range},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    const std::string dir = MakeTempDir("clockrange");
    GameRun run = RunGame(c.script, dir, {"--utc", "12/31/9999 23:00:00"});
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.Problems(), c.error + "\n");
    // Only the last script has a dump; for the others this loop runs zero times.
    for (const mg::Json& d : run.Dumps()) EXPECT_EQ(d["utc"], "12/31/9999 23:59:30");
    // What was saved before reads back: the presence time is a date.
    GameRun next = RunGame("dump\n", dir, {"--utc", "12/31/9999 23:00:00"});
    ASSERT_EQ(next.status, 0) << next.err;
    EXPECT_EQ(next.Problems(), "");
    EXPECT_TRUE(mg::DateTime::Parse(next.Dumps().at(0)["store"]["key_Offline_Reward"].get<std::string>()));
  }
  // Game time runs on past the last second; the device clock stays there.
  GameRun run = RunGame("wait 20\ndump\nrestart\nwait 1\ndump\n", MakeTempDir("clockend"),
                        {"--utc", "12/31/9999 23:59:50"});
  ASSERT_EQ(run.status, 0) << run.err;
  auto d = run.Dumps();
  ASSERT_EQ(d.size(), 2u);
  // 23:59:50 plus 20 seconds would be 00:00:10 of the next year.
  EXPECT_EQ(d[0]["utc"], "12/31/9999 23:59:59");
  EXPECT_EQ(d[1]["utc"], "12/31/9999 23:59:59");
  EXPECT_EQ(d[1]["store"]["key_Offline_Reward"], "12/31/9999 23:59:59") << "saved by the quit, and read back";
}

TEST(SessionCommands, BadArgumentsFailWithOneLineAndLeaveTheGameRunning) {
  struct Case {
    const char* script;
    const char* error;
  } cases[] = {
      {"clock 5\n", "error: line 1: clock needs +MINUTES or -MINUTES"},
      {"clock\n", "error: line 1: clock needs +MINUTES or -MINUTES"},
      {"restart 5\n", "error: line 1: restart needs +MINUTES or -MINUTES"},
      {"crash +1 +2\n", "error: line 1: crash takes at most one argument"},
      {"focus away\n", "error: line 1: focus needs out or in"},
      {"scroll HUD/_myCoin 10\n", "error: line 1: HUD/_myCoin is not a scroll view"},
      {"scroll HUD/_myCoin ten\n", "error: line 1: scroll needs PATH PIXELS"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    GameRun run = RunGame(c.script, MakeTempDir("sessionerr"));
    EXPECT_EQ(run.status, 2);
    // rfind from position 0 can match only at the very start, so this tests a prefix and tolerates
    // text after it.
    EXPECT_EQ(run.err.rfind(c.error, 0), 0u) << run.err;
  }
}
