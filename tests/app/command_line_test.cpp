// Bad input at the door: every mistake on the command line is refused with
// one line and exit status 2, before the player's files are touched.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "support/RunGame.h"
#include "support/RunProgram.h"

namespace {

// A data directory that holds a played game: coins, a monster, a saved level.
std::string PlayedDataDir() {
  std::string dir = MakeTempDir("door");
  GameRun run = RunGame("wait 0.5\ntap HUD/devPanelToggle\ntap HUD/devCheatGold\ntap HUD/devPanelToggle\nwait 1.5\n"
                        "tap HUD/_buyRangeButton\nwait 1\n",
                        dir);
  EXPECT_EQ(run.status, 0) << run.err;
  // The run's own script and output files are not part of the game's data.
  for (const char* f : {"script.txt", "stdout.txt", "stderr.txt"}) std::filesystem::remove(dir + "/" + f);
  return dir;
}

struct DoorCase {
  const char* name;
  std::vector<std::string> args;  // "{dir}" is the data directory, "{tmp}" a scratch directory
  const char* error;              // expected inside the one error line
};

std::string Expand(std::string a, const std::string& dir, const std::string& tmp) {
  for (auto [key, value] : {std::pair<std::string, std::string>{"{dir}", dir}, {"{tmp}", tmp}})
    for (size_t at; (at = a.find(key)) != std::string::npos;) a.replace(at, key.size(), value);
  return a;
}

void PrintTo(const DoorCase& c, std::ostream* os) { *os << c.name; }

class BadCommandLine : public ::testing::TestWithParam<DoorCase> {};

TEST_P(BadCommandLine, OneLineStatus2AndTheDataDirectoryUnchanged) {
  const DoorCase& c = GetParam();
  const std::string dir = PlayedDataDir();
  const std::string tmp = MakeTempDir("door-tmp");
  std::ofstream(tmp + "/long.txt") << "wait 1\n" << std::string(64 * 1024 + 1, 'x') << "\nwait 1\n";
  std::filesystem::create_directory(tmp + "/adir");
  std::ofstream(tmp + "/afile") << "not a directory";

  std::vector<std::string> args = {MERGELING_BINARY, "--headless"};
  bool namesDataDir = false;
  for (const auto& a : c.args) {
    args.push_back(Expand(a, dir, tmp));
    namesDataDir = namesDataDir || a == "--data-dir";
  }
  if (!namesDataDir) args.insert(args.end(), {"--data-dir", dir});
  const DirSnapshot before = SnapshotDir(dir), beforeTmp = SnapshotDir(tmp);
  // The default data directory, were an option taken as absent, is in the scratch folder too.
  RunLimits limits;
  limits.extraEnv = {"XDG_DATA_HOME=" + tmp + "/xdg"};

  ProgramRun run = RunProgram(args, "", limits);

  EXPECT_EQ(run.status, 2) << run.err;
  ASSERT_FALSE(run.err.empty());
  EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << "more than one line: " << run.err;
  EXPECT_EQ(run.err.rfind("error: ", 0), 0u) << run.err;
  EXPECT_NE(run.err.find(c.error), std::string::npos) << run.err;
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(DescribeDifference(before, SnapshotDir(dir)), "");
  EXPECT_EQ(DescribeDifference(beforeTmp, SnapshotDir(tmp)), "");
}

INSTANTIATE_TEST_SUITE_P(
    Table, BadCommandLine,
    ::testing::Values(
        DoorCase{"UnknownOption", {"--frobnicate"}, "unknown option: --frobnicate"},
        DoorCase{"SingleDash", {"-headless"}, "unknown option: -headless"},
        DoorCase{"MissingValue", {"--data-dir", "{dir}", "--seed"}, "option --seed needs a value"},
        DoorCase{"UtcIsoForm", {"--utc", "2026-03-07 10:00:00"}, "--utc: not a date in the form MM/dd/yyyy HH:mm:ss"},
        DoorCase{"UtcMonth13", {"--utc", "13/07/2026 10:00:00"}, "--utc: not a date"},
        DoorCase{"UtcDotSeparators", {"--utc", "03.07.2026 10:00:00"}, "--utc: not a date"},
        DoorCase{"UtcTrailingText", {"--utc", "03/07/2026 10:00:00 UTC"}, "--utc: not a date"},
        DoorCase{"StepZero", {"--step", "0"}, "--step: needs seconds above 0 and at most 1: 0"},
        DoorCase{"StepNegative", {"--step", "-0.5"}, "--step: needs seconds above 0"},
        DoorCase{"StepNaN", {"--step", "nan"}, "--step: needs seconds above 0"},
        DoorCase{"StepInfinite", {"--step", "inf"}, "--step: needs seconds above 0"},
        DoorCase{"StepAboveOne", {"--step", "1.5"}, "--step: needs seconds above 0 and at most 1: 1.5"},
        DoorCase{"StepWithUnit", {"--step", "0.02s"}, "--step: needs seconds"},
        DoorCase{"SeedText", {"--seed", "seven"}, "--seed: not a whole number: seven"},
        DoorCase{"SeedNegative", {"--seed", "-3"}, "--seed: not a whole number"},
        DoorCase{"SeedTooLarge", {"--seed", "18446744073709551616"}, "--seed: not a whole number"},
        DoorCase{"SeedFraction", {"--seed", "1.5"}, "--seed: not a whole number"},
        DoorCase{"KillInCheckpointZero", {"--kill-in-checkpoint", "0"}, "--kill-in-checkpoint: needs a count of writes from 1: 0"},
        DoorCase{"KillInCheckpointText", {"--kill-in-checkpoint", "soon"}, "--kill-in-checkpoint: needs a count"},
        DoorCase{"ScriptMissing", {"--script", "{tmp}/none.txt"}, "none.txt: No such file or directory"},
        DoorCase{"ScriptIsADirectory", {"--script", "{tmp}/adir"}, "it is a directory"},
        DoorCase{"ScriptLineTooLong", {"--script", "{tmp}/long.txt"}, "line 2 is longer than 65536 bytes"},
        DoorCase{"DataDirIsAFile", {"--data-dir", "{tmp}/afile"}, "is not a directory"},
        // Inputs that are not files, and empty values taken for absent ones.
        DoorCase{"ScriptEndlessDevice", {"--script", "/dev/zero"}, "cannot read script /dev/zero: it is not a file"},
        DoorCase{"ScriptUnreadable", {"--script", "/proc/self/mem"}, "cannot read script /proc/self/mem: Input/output error"},
        DoorCase{"TraceIsADevice", {"--trace-saves", "/dev/full"}, "the save trace /dev/full is not a file"},
        DoorCase{"TraceIsADirectory", {"--trace-saves", "{tmp}/adir"}, "is not a file"},
        DoorCase{"DataDirEmpty", {"--data-dir", ""}, "--data-dir: needs a path, not an empty text"},
        DoorCase{"ScriptEmpty", {"--script", ""}, "--script: needs a path"},
        DoorCase{"AssetsEmpty", {"--assets", ""}, "--assets: needs a path"},
        DoorCase{"TraceEmpty", {"--trace-saves", ""}, "--trace-saves: needs a path"},
        DoorCase{"WindowTrailingText", {"--window", "100x100junk"}, "--window: needs WIDTHxHEIGHT"},
        DoorCase{"WindowLeadingBlank", {"--window", " 100x100"}, "--window: needs WIDTHxHEIGHT"},
        DoorCase{"WindowNoHeight", {"--window", "100x"}, "--window: needs WIDTHxHEIGHT"}),
    [](const ::testing::TestParamInfo<DoorCase>& info) { return std::string(info.param.name); });

// The error text names the file as given: check the placeholders came through.
TEST(BadCommandLine, ErrorNamesTheScriptAsGiven) {
  const std::string tmp = MakeTempDir("door-name");
  ProgramRun run = RunProgram({MERGELING_BINARY, "--headless", "--data-dir", tmp + "/data", "--script", tmp + "/nope"});
  EXPECT_EQ(run.status, 2);
  EXPECT_NE(run.err.find(tmp + "/nope"), std::string::npos) << run.err;
  // Refused before the data directory was made.
  EXPECT_FALSE(std::filesystem::exists(tmp + "/data"));
}

// A line of exactly the limit is still a line; the command after it is what fails.
TEST(BadCommandLine, LineOfExactlyTheLimitIsAccepted) {
  const std::string tmp = MakeTempDir("door-exact");
  std::ofstream(tmp + "/exact.txt") << "# " << std::string(64 * 1024 - 2, 'x') << "\r\nfrobnicate\n";
  ProgramRun run = RunProgram({MERGELING_BINARY, "--headless", "--data-dir", tmp + "/data", "--script", tmp + "/exact.txt"});
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.err, "error: line 2: unknown command: frobnicate\n");
}

// A script file is bounded as a whole, not only by its lines: a larger one is
// refused after reading no more than the bound.
TEST(BadCommandLine, ScriptFileLargerThanTheBoundIsRefused) {
  const std::string tmp = MakeTempDir("door-huge");
  {
    std::ofstream big(tmp + "/big.txt", std::ios::binary);
    const std::string lines = [] {
      std::string s;
      for (int i = 0; i < 4096; ++i) s += "# a note of sixteen\n";
      return s;
    }();
    for (size_t written = 0; written <= 64u * 1024 * 1024; written += lines.size()) big << lines;
  }
  ProgramRun run = RunProgram({MERGELING_BINARY, "--headless", "--data-dir", tmp + "/data", "--script", tmp + "/big.txt"});
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.err, "error: cannot read script " + tmp + "/big.txt: larger than 64 MiB\n");
  EXPECT_FALSE(std::filesystem::exists(tmp + "/data"));
}

// A named pipe ends like a file: `--script <(...)` plays.
TEST(BadCommandLine, ScriptFromANamedPipePlays) {
  const std::string tmp = MakeTempDir("door-pipe");
  ProgramRun run = RunProgram({"/bin/sh", "-c", "echo 'echo through a pipe' | \"$0\" --headless --data-dir \"$1\" --script /dev/stdin",
                               MERGELING_BINARY, tmp + "/data"});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, "through a pipe\n");
}

// From standard input the script cannot be read ahead; the long line stops the run there.
TEST(BadCommandLine, LongLineOnStandardInputStopsTheRun) {
  const std::string tmp = MakeTempDir("door-stdin");
  ProgramRun run = RunProgram({MERGELING_BINARY, "--headless", "--data-dir", tmp, "--script", "-"},
                              "echo before\n" + std::string(70000, 'y') + "\necho after\n");
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.out, "before\n");
  EXPECT_EQ(run.err, "error: line 2: longer than 65536 bytes\n");
}

}  // namespace
