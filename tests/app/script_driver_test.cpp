/*
 * Runs scripts through the whole headless game and checks what comes out: the exit status, the
 * error line and the JSON dumps. Most tests hand a script and a fresh data directory to RunGame,
 * require status 0 and then read the dumps in the order the script made them. Scripts that must
 * fail are checked for status 2 and an error naming the line. The endless-line test drives
 * ScriptDriver directly with its own stream, and the option tests call CommandLine::Parse without
 * a game.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <streambuf>

#include "app/CommandLine.h"
#include "app/GameApp.h"
#include "app/ScriptDriver.h"
#include "support/RunGame.h"

namespace {

// Only presence is checked, so a new member may be added to the dump freely, while dropping or
// renaming a listed one fails here.
TEST(ScriptDriver, DumpHasEveryMember) {
  GameRun run = RunGame("dump\n", MakeTempDir("dump"));
  ASSERT_EQ(run.status, 0) << run.err;
  auto dumps = run.Dumps();
  ASSERT_EQ(dumps.size(), 1u);
  for (const char* member : {"time", "frame", "utc", "profile", "needToClearData", "tiles", "teams",
                             "battle", "level", "popups", "controls", "texts", "store"})
    EXPECT_TRUE(dumps[0].contains(member)) << member;
  // No frame has run before this dump, so it shows the clock's starting time, which the clock test
  // below also counts from.
  EXPECT_EQ(dumps[0]["utc"], "03/07/2026 10:00:00");
  EXPECT_EQ(dumps[0]["teams"].size(), 2u);
}

// Another test file has a BadLine with other fields; the unnamed namespace keeps the two types
// apart when the tests are linked together.
struct BadLine {
  const char* script;
  const char* expected;  // the start of the error line
};

class ScriptErrors : public ::testing::TestWithParam<BadLine> {};

TEST_P(ScriptErrors, StopWithLineNumberAndStatus2) {
  GameRun run = RunGame(GetParam().script, MakeTempDir("err"));
  EXPECT_EQ(run.status, 2);
  // rfind with position 0 can match only at the start, so this asks whether the error begins with
  // the expected text; a case may leave out the rest of the message.
  EXPECT_EQ(run.err.rfind(GetParam().expected, 0), 0u) << run.err;
  // Nothing after the failing line runs.
  EXPECT_EQ(run.out.find("after"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(
    Table, ScriptErrors,
    ::testing::Values(BadLine{"# comment\n\nfly away\necho after\n", "error: line 3: unknown command: fly"},
                      BadLine{"wait\n", "error: line 1: wait needs SECONDS"},
                      BadLine{"wait -1\n", "error: line 1: wait needs SECONDS"},
                      BadLine{"frames many\n", "error: line 1: frames needs N"},
                      BadLine{"tap nowhere\n", "error: line 1: a control path is OWNER/NAME"},
                      BadLine{"tap HUD/noSuchButton\n", "error: line 1: no control HUD/noSuchButton"},
                      BadLine{"tap REWARD_POPUP/_claimButton\n", "error: line 1: REWARD_POPUP has never been opened"},
                      BadLine{"tap SOMETHING/x\n", "error: line 1: unknown owner SOMETHING"},
                      BadLine{"tap HUD/_myCoin\n", "error: line 1: HUD/_myCoin is not a control"},
                      BadLine{"clock 5\n", "error: line 1: clock needs +MINUTES"},
                      BadLine{"pointer sideways 1 2\n", "error: line 1: pointer needs down|move|up X Y"},
                      BadLine{"wait 0.5\ndrag 0 25\n", "error: line 2: drag: TO must be a player tile"},
                      BadLine{"slide HUD/_buyRangeButton 0.5\n", "error: line 1: HUD/_buyRangeButton is not a slider"},
                      // Numbers past what a command can carry out are refused, not cut short or left to hang.
                      BadLine{"wait 1e18\necho after\n", "error: line 1: wait 1e18: more than 5184000 frames"},
                      BadLine{"wait 1e15\necho after\n", "error: line 1: wait 1e15: more than 5184000 frames"},
                      BadLine{"frames 99999999999\necho after\n", "error: line 1: frames needs N (0 to 5184000)"},
                      BadLine{"frames 5184001\necho after\n", "error: line 1: frames needs N (0 to 5184000)"},
                      BadLine{"waitpopup REWARD_POPUP 1e308\necho after\n",
                              "error: line 1: waitpopup 1e308: more than 5184000 frames"},
                      BadLine{"pointer down 1e308 0\necho after\n", "error: line 1: pointer: X and Y must lie within"},
                      BadLine{"pointer move 0 -1e39\necho after\n", "error: line 1: pointer: X and Y must lie within"},
                      BadLine{"scroll MONSTER_COLLECTION_POPUP/_scrollView 1e308\necho after\n",
                              "error: line 1: scroll: PIXELS must lie within"},
                      BadLine{"wait 0.5\nenemies 0@20:1e30,0,0\necho after\n",
                              "error: line 2: 0@20:1e30,0,0: a bonus multiplier is outside (-1, 1000]"},
                      BadLine{"wait 0.5\nenemies 0@20:0,-1,0\necho after\n", "error: line 2: 0@20:0,-1,0: a bonus multiplier"}));

// A wait is counted in frames of the step: with a tiny step even a short wait is too many.
TEST(ScriptDriver, AWaitOfTooManyFramesOfATinyStepIsRefused) {
  // At 1e-7 seconds a frame, one second takes 10,000,000 frames, well over the limit of 5,184,000;
  // at the usual step it takes 60.
  GameRun run = RunGame("wait 1\necho after\n", MakeTempDir("tinystep"), {"--step", "1e-7"});
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.err, "error: line 1: wait 1: more than 5184000 frames, the most one command runs\n");
}

// A slider value past its ends lands on the nearer end, however far past.
TEST(ScriptDriver, SlideFarPastTheEndsLandsOnThem) {
  // Unlike pointer and scroll, which refuse such huge numbers, slide accepts them and clamps. The
  // first-time reward is claimed before the settings are opened.
  GameRun run = RunGame("wait 3\ntap REWARD_POPUP/_claimButton\nwait 1.5\ntap HUD/settingsButton\nwait 1\n"
                        "slide SETTING_POPUP/_musicSlider -1e308\ndump\nslide SETTING_POPUP/_musicSlider 1e308\ndump\n",
                        MakeTempDir("slide"));
  ASSERT_EQ(run.status, 0) << run.err;
  auto d = run.Dumps();
  ASSERT_EQ(d.size(), 2u);
  EXPECT_EQ(d[0]["music"]["chosenVolume"], 0);
  EXPECT_EQ(d[1]["music"]["chosenVolume"], 1);
}

// Standard input is read a line at a time, and a line no further than the
// bound: an endless one (from /dev/zero) is refused without being read whole.
TEST(ScriptDriver, AnEndlessLineIsReadNoFurtherThanTheBound) {
  // An endless source of zero bytes with no newline. It counts what it hands out, in blocks of
  // 4096, and ends after 16 times the bound so that a driver reading without limit fails the test
  // instead of hanging it.
  struct Zeros : std::streambuf {
    size_t handedOut = 0;
    char block[4096] = {};
    int_type underflow() override {
      if (handedOut > 16 * ScriptDriver::kMaxLineBytes) return traits_type::eof();  // the test gives up
      handedOut += sizeof block;
      // The same block is offered again each time; the returned 0 is its first character, as
      // underflow must report.
      setg(block, block, block + sizeof block);
      return 0;
    }
  } zeros;
  std::istream in(&zeros);
  std::ostringstream out, err;
  // The game is neither opened nor loaded: the line has to be refused before any command could
  // need it.
  GameApp app{CommandLine{}};
  EXPECT_EQ(ScriptDriver(app, out, err).Run(in), 2);
  EXPECT_EQ(err.str(), "error: line 1: longer than 65536 bytes\n");
  // The bound of 65536 bytes is 16 blocks, and at least one more is needed to see that the line
  // goes past it; 32 blocks leave room for buffering.
  EXPECT_LE(zeros.handedOut, 2 * ScriptDriver::kMaxLineBytes);
}

// Typed text is outside input: bytes that are not UTF-8 still leave a dump that parses.
TEST(ScriptDriver, TextThatIsNotUtf8StillDumps) {
  // The literal is split after \xfe because a hex escape takes every hex digit that follows, and
  // "cd" would be read as part of it. Neither 0xff nor 0xfe can occur in UTF-8.
  GameRun run = RunGame("wait 0.5\ntap HUD/devPanelToggle\ntype HUD/_setLevelInput ab\xff\xfe" "cd\ndump\n",
                        MakeTempDir("utf8"));
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.Dumps().size(), 1u);
}

// Words are split on every blank, so lines of other blanks are empty lines.
TEST(ScriptDriver, LinesOfOtherBlanksAreSkipped) {
  // The '#' comes after blanks and still starts a comment, and a lone carriage return, as in a
  // file with Windows line ends, is an empty line.
  GameRun run = RunGame("\v\n\f\n \t\v# note\n\r\necho after\n", MakeTempDir("blanks"));
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, "after\n");
}

TEST(ScriptDriver, EchoClockAndWait) {
  GameRun run = RunGame("echo hello  world\nwait 0.5\nclock +90.5\ndump\n", MakeTempDir("clock"));
  ASSERT_EQ(run.status, 0) << run.err;
  // Both spaces survive, so echo prints its text as written and not as words joined again; 13 is
  // the 12 characters and the newline.
  EXPECT_EQ(run.out.substr(0, 13), "hello  world\n");
  auto d = run.Dumps().at(0);
  // Half a second is 30 frames at 60 a second. The clock command moves the date without running
  // frames, so it adds none here.
  EXPECT_EQ(d["frame"], 30);
  // 10:00:00 + 0.5 s of frames + 90.5 minutes.
  EXPECT_EQ(d["utc"], "03/07/2026 11:30:30");
}

// Each run has its own data directory, or the second would start from the first one's saved game.
// The restart in the middle puts loading that save under the comparison too.
TEST(ScriptDriver, SameScriptAndSeedGiveTheSameRun) {
  const char* script = "wait 0.5\ntap HUD/devPanelToggle\ntap HUD/devCheatGold\nwait 1.5\ntap HUD/_buyRangeButton\n"
                       "tap HUD/_buyMeleeButton\nwait 1\ndump\nrestart\nwait 2\ndump\n";
  GameRun a = RunGame(script, MakeTempDir("det-a"));
  GameRun b = RunGame(script, MakeTempDir("det-b"));
  ASSERT_EQ(a.status, 0) << a.err;
  // The outputs are compared whole, so nothing in a dump may depend on the real time or on the
  // data directory's path.
  EXPECT_EQ(a.out, b.out);
}

TEST(ScriptDriver, RestartAndCrashKeepWhatTheStoreHolds) {
  std::string dir = MakeTempDir("restart");
  // No wait stands between taking the coins and the restart, so they must reach the store without
  // further frames.
  GameRun run = RunGame(
      "wait 2\ntap HUD/devPanelToggle\ntap HUD/devCheatGold\nrestart\nwait 2\ndump\ncrash\nwait 2\ndump\n", dir);
  ASSERT_EQ(run.status, 0) << run.err;
  auto dumps = run.Dumps();
  ASSERT_EQ(dumps.size(), 2u);
  EXPECT_EQ(dumps[0]["profile"]["coin"], 1000000000);
  EXPECT_EQ(dumps[1]["profile"]["coin"], 1000000000);
  // A new scene starts its own game time.
  EXPECT_LT(dumps[1]["time"].get<double>(), 2.1);
}

TEST(CommandLineParse, RejectsBadOptionsWithOneLine) {
  struct Case {
    std::vector<const char*> args;
    const char* error;
  };
  const Case cases[] = {
      {{"--seed", "x"}, "--seed: not a whole number: x"},
      {{"--utc", "2026-01-01 10:00:00"}, "--utc: not a date in the form MM/dd/yyyy HH:mm:ss"},
      {{"--step", "0"}, "--step: needs seconds above 0"},
      {{"--script"}, "option --script needs a value"},
      {{"--frobnicate"}, "unknown option: --frobnicate"},
      {{"--window", "12x"}, "--window: needs WIDTHxHEIGHT"},
  };
  for (const Case& c : cases) {
    // Parse takes argv as main does, with the program's name first. The casts only drop const from
    // string literals, so Parse must not write to its arguments.
    std::vector<char*> argv{const_cast<char*>("mergeling")};
    for (const char* a : c.args) argv.push_back(const_cast<char*>(a));
    std::string error;
    auto parsed = CommandLine::Parse(static_cast<int>(argv.size()), argv.data(), &error);
    EXPECT_FALSE(parsed);
    EXPECT_EQ(error.rfind(c.error, 0), 0u) << error;
  }
  std::vector<char*> ok{const_cast<char*>("mergeling"), const_cast<char*>("--headless"),
                        const_cast<char*>("--seed"), const_cast<char*>("7"),
                        const_cast<char*>("--step"), const_cast<char*>("0.02")};
  std::string error;
  auto parsed = CommandLine::Parse(static_cast<int>(ok.size()), ok.data(), &error);
  // This must stop the test on failure, since the lines below dereference the result.
  ASSERT_TRUE(parsed);
  EXPECT_TRUE(parsed->headless);
  EXPECT_EQ(*parsed->seed, 7u);
  EXPECT_FLOAT_EQ(parsed->step, 0.02f);
}

TEST(Mergeling, ValidateAssetsChecksTheShippedContent) {
  GameRun run = RunGame("", MakeTempDir("validate"), {"--validate-assets"});
  EXPECT_EQ(run.status, 0) << run.err;
}

}  // namespace
