#pragma once
// An exclusive advisory lock (flock) on a lock file, held for as long as the
// object lives. Two copies of the game on one data directory would each
// rewrite the whole profile, and the last one to save would win; the second
// is refused instead. The kernel drops the lock when the process ends in any
// way, a SIGKILL included, so a killed game never leaves its directory locked.
#include <memory>
#include <string>

namespace mg {

class DirectoryLock {
 public:
  enum class Result {
    Held,     // this process holds the lock
    InUse,    // another process holds it
    Unlocked  // no lock could be taken (`error` says why); nothing stops a second copy
  };

  // Opens `lockFile` (creating it when absent) and takes the lock without
  // waiting. A file that exists but may only be read is locked through a
  // read-only descriptor; one that cannot be created in a folder we may not
  // write in is left alone.
  static std::unique_ptr<DirectoryLock> Take(const std::string& lockFile, Result* result, std::string* error);
  ~DirectoryLock();
  DirectoryLock(const DirectoryLock&) = delete;
  DirectoryLock& operator=(const DirectoryLock&) = delete;

 private:
  explicit DirectoryLock(int fd) : fd_(fd) {}
  int fd_;
};

}  // namespace mg
