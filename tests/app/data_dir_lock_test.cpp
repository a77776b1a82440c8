// Two copies of the game on one data directory: the second is refused with
// one line and touches nothing; the first keeps every save; a killed first
// copy leaves the directory free for the next start.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "platform/Json.h"
#include "support/RunGame.h"
#include "support/RunProgram.h"

namespace {

std::vector<std::string> Game(const std::string& dir) {
  return {MERGELING_BINARY, "--headless", "--data-dir", dir, "--seed", "3", "--script", "-"};
}

// A game that plays script lines as they are sent and answers each dump.
class RunningGame {
 public:
  explicit RunningGame(const std::string& dir) {
    int in[2], out[2];
    if (pipe(in) != 0 || pipe(out) != 0) return;
    pid_ = fork();
    if (pid_ == 0) {
      dup2(in[0], 0);
      dup2(out[1], 1);
      for (int fd : {in[0], in[1], out[0], out[1]}) close(fd);
      std::vector<std::string> args = Game(dir);
      std::vector<char*> argv;
      for (auto& a : args) argv.push_back(a.data());
      argv.push_back(nullptr);
      execv(argv[0], argv.data());
      _exit(127);
    }
    close(in[0]);
    close(out[1]);
    in_ = in[1];
    out_ = out[0];
  }
  ~RunningGame() {
    if (in_ >= 0) close(in_);
    if (out_ >= 0) close(out_);
    if (pid_ > 0) Wait();
  }

  // Sends the lines, then a dump, and returns that dump once it is printed.
  mg::Json Play(const std::string& lines) {
    const std::string text = lines + "dump\n";
    if (write(in_, text.data(), text.size()) != static_cast<ssize_t>(text.size())) return {};
    std::string line;
    for (char c; read(out_, &c, 1) == 1;) {
      if (c != '\n') {
        line += c;
        continue;
      }
      if (!line.empty() && line[0] == '{') return *mg::ParseJson(line);
      line.clear();
    }
    return {};
  }
  // Closes its input: the script ends and the game quits as usual.
  int Quit() {
    close(in_);
    in_ = -1;
    return Wait();
  }
  int Kill() {
    kill(pid_, SIGKILL);
    return Wait();
  }

 private:
  int Wait() {
    int status = 0;
    waitpid(pid_, &status, 0);
    pid_ = -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  }
  pid_t pid_ = -1;
  int in_ = -1, out_ = -1;
};

const char* kRich = "wait 0.5\ntap HUD/devPanelToggle\ntap HUD/devCheatGold\ntap HUD/devPanelToggle\n";

TEST(DataDirLock, ASecondGameIsRefusedWithOneLineAndTheFirstKeepsItsSaves) {
  const std::string dir = MakeTempDir("lock-second");
  RunningGame first(dir);
  ASSERT_EQ(first.Play(kRich)["profile"]["coin"], 1000000000);

  const DirSnapshot before = SnapshotDir(dir);
  ProgramRun second = RunProgram(Game(dir), "wait 2\ntap HUD/devPanelToggle\ntap HUD/devCheatGold\ndump\n");
  EXPECT_EQ(second.status, 2);
  EXPECT_EQ(second.err, "error: " + dir + " is in use by another running game\n");
  EXPECT_EQ(second.out, "");
  EXPECT_EQ(DescribeDifference(before, SnapshotDir(dir)), "");

  // The first plays on and saves as usual; after it, the directory is free.
  EXPECT_EQ(first.Play("wait 2\ntap HUD/_buyRangeButton\nwait 1\n")["profile"]["monsterOnDesk"].size(), 1u);
  EXPECT_EQ(first.Quit(), 0);
  ProgramRun third = RunProgram(Game(dir), "dump\n");
  ASSERT_EQ(third.status, 0) << third.err;
  mg::Json d = *mg::ParseJson(third.out.substr(0, third.out.find('\n')));
  EXPECT_EQ(d["profile"]["monsterOnDesk"].size(), 1u);
  EXPECT_LT(d["profile"]["coin"].get<int64_t>(), 1000000000) << "the purchase is kept";
}

TEST(DataDirLock, AKilledGameLeavesTheDirectoryFree) {
  const std::string dir = MakeTempDir("lock-killed");
  RunningGame first(dir);
  ASSERT_EQ(first.Play(kRich)["profile"]["coin"], 1000000000);
  EXPECT_EQ(first.Kill(), 128 + SIGKILL);
  ProgramRun next = RunProgram(Game(dir), "dump\n");
  ASSERT_EQ(next.status, 0) << next.err;
  EXPECT_EQ(mg::ParseJson(next.out.substr(0, next.out.find('\n')))->at("profile")["coin"], 1000000000);
}

}  // namespace
