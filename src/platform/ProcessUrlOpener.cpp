#include "platform/ProcessUrlOpener.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <thread>

#include "platform/Log.h"

extern char** environ;

namespace mg {
namespace {
std::atomic<int> unreaped{0};
}  // namespace

ProcessUrlOpener::ProcessUrlOpener(std::string program) : program_(std::move(program)) {}

int ProcessUrlOpener::Unreaped() { return unreaped.load(); }

void ProcessUrlOpener::Launch(const std::string& url) {
  // The child must not read the script on our stdin nor write into the state
  // dump on our stdout; its stderr stays, for its own diagnostics.
  posix_spawn_file_actions_t files;
  posix_spawn_file_actions_init(&files);
  posix_spawn_file_actions_addopen(&files, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&files, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  // Signals the game blocks or ignores are not the opener's business.
  posix_spawnattr_t attr;
  posix_spawnattr_init(&attr);
  sigset_t none, defaults;
  sigemptyset(&none);
  sigemptyset(&defaults);
  sigaddset(&defaults, SIGPIPE);
  posix_spawnattr_setsigmask(&attr, &none);
  posix_spawnattr_setsigdefault(&attr, &defaults);
  posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);

  std::string program = program_, address = url;
  char* argv[] = {program.data(), address.data(), nullptr};
  pid_t pid = 0;
  int rc = posix_spawnp(&pid, program.c_str(), &files, &attr, argv, environ);
  posix_spawnattr_destroy(&attr);
  posix_spawn_file_actions_destroy(&files);
  if (rc != 0) {
    Log::Error("cannot start " + program_ + " to open " + url + ": " + std::strerror(rc));
    return;
  }

  ++unreaped;
  // The opener may live as long as the browser it starts; a thread of its own
  // waits for it, so the game never blocks and no zombie is left behind.
  std::thread([pid, program = program_, url] {
    int status = 0;
    while (waitpid(pid, &status, 0) < 0) {
      if (errno != EINTR) {
        --unreaped;
        return;
      }
    }
    --unreaped;
    if (WIFEXITED(status) && WEXITSTATUS(status) != 0)
      Log::Warning(program + " could not open " + url + " (exit status " +
                   std::to_string(WEXITSTATUS(status)) + ")");
  }).detach();
}

}  // namespace mg
