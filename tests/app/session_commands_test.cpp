// The session commands of the script driver: clock moves (also while the
// game is closed), focus, and their argument errors.
#include <gtest/gtest.h>

#include "app/SessionCommands.h"
#include "support/RunGame.h"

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
    EXPECT_EQ(run.err.rfind(c.error, 0), 0u) << run.err;
  }
}
