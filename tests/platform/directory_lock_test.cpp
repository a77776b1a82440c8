/*
 * Checks a lock on a file that admits one holder at a time, both inside one process and between
 * processes. Each test works in a temporary folder of its own and probes the lock with TryTake.
 * Where a second process is needed, the test forks and waits on a pipe, so the steps are ordered
 * without timed sleeps.
 */
#include "platform/DirectoryLock.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>

using mg::DirectoryLock;
namespace fs = std::filesystem;

namespace {

struct DirectoryLockTest : ::testing::Test {
  std::string dir, file;
  void SetUp() override {
    char tmpl[] = "/tmp/mg-lock-XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    dir = tmpl;
    file = dir + "/mergeling.lock";
  }
  void TearDown() override { fs::remove_all(dir); }

  // Takes the lock and drops it again on return, so a successful probe leaves it free. It also
  // checks that a lock object comes back exactly when the result is Held.
  DirectoryLock::Result TryTake() {
    DirectoryLock::Result result;
    std::string error;
    auto lock = DirectoryLock::Take(file, &result, &error);
    EXPECT_EQ(lock != nullptr, result == DirectoryLock::Result::Held) << error;
    return result;
  }
};

TEST_F(DirectoryLockTest, OneHolderAtATimeUntilItLetsGo) {
  DirectoryLock::Result result;
  std::string error;
  auto first = DirectoryLock::Take(file, &result, &error);
  ASSERT_EQ(result, DirectoryLock::Result::Held) << error;
  // Refused even within the same process, which a classic fcntl record lock, owned by the process,
  // would not do.
  EXPECT_EQ(TryTake(), DirectoryLock::Result::InUse);
  first.reset();
  EXPECT_EQ(TryTake(), DirectoryLock::Result::Held);
  EXPECT_TRUE(fs::exists(file)) << "the file stays: removing it would let two holders lock two files";
}

TEST_F(DirectoryLockTest, AProcessKilledWhileHoldingItLeavesItFree) {
  int ready[2];
  ASSERT_EQ(pipe(ready), 0);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  // The child reports one byte, then sleeps with the lock held. It leaves through _exit so that it
  // never runs the rest of the test program.
  if (child == 0) {
    DirectoryLock::Result result;
    std::string error;
    auto lock = DirectoryLock::Take(file, &result, &error);
    const char held = result == DirectoryLock::Result::Held ? 'y' : 'n';
    if (write(ready[1], &held, 1) != 1) _exit(1);
    pause();
    _exit(0);
  }
  // With the parent's write end closed, the read below returns 0 instead of blocking forever if
  // the child dies before writing.
  close(ready[1]);
  char held = 0;
  ASSERT_EQ(read(ready[0], &held, 1), 1);
  close(ready[0]);
  EXPECT_EQ(held, 'y');
  EXPECT_EQ(TryTake(), DirectoryLock::Result::InUse);
  kill(child, SIGKILL);
  int status = 0;
  // kill only sends the signal; waiting makes sure the child has ended, and its descriptors with
  // it, before the next probe.
  waitpid(child, &status, 0);
  EXPECT_EQ(TryTake(), DirectoryLock::Result::Held);
}

TEST_F(DirectoryLockTest, AProgramStartedByTheHolderDoesNotInheritIt) {
  DirectoryLock::Result result;
  std::string error;
  auto lock = DirectoryLock::Take(file, &result, &error);
  ASSERT_EQ(result, DirectoryLock::Result::Held) << error;
  // A browser opened for a link outlives the game: it must not hold the lock.
  int execed[2];
  ASSERT_EQ(pipe2(execed, O_CLOEXEC), 0);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    execl("/bin/sleep", "sleep", "30", static_cast<char*>(nullptr));
    _exit(127);
  }
  // The pipe reads its end once the child's copy closed with the exec.
  close(execed[1]);
  char none;
  // Zero means end of file: no process has the write end open any more.
  EXPECT_EQ(read(execed[0], &none, 1), 0);
  close(execed[0]);
  // The child is still running here, so the probe succeeds only if it holds no copy of the lock's
  // descriptor.
  lock.reset();
  EXPECT_EQ(TryTake(), DirectoryLock::Result::Held);
  kill(child, SIGKILL);
  waitpid(child, nullptr, 0);
}

TEST_F(DirectoryLockTest, AFolderWithoutTheFileWhereNoneCanBeMadeIsLeftUnlocked) {
  DirectoryLock::Result result;
  std::string error;
  auto lock = DirectoryLock::Take(dir + "/no-such-folder/mergeling.lock", &result, &error);
  EXPECT_EQ(lock, nullptr);
  EXPECT_EQ(result, DirectoryLock::Result::Unlocked);
  EXPECT_NE(error.find("No such file or directory"), std::string::npos) << error;
}

}  // namespace
