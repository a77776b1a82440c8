#include "platform/DirectoryLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace mg {

std::unique_ptr<DirectoryLock> DirectoryLock::Take(const std::string& lockFile, Result* result,
                                                   std::string* error) {
  // O_CLOEXEC: a browser started for a link must not inherit the lock and
  // keep the directory locked after the game has ended.
  int fd = open(lockFile.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  if (fd < 0 && (errno == EACCES || errno == EROFS)) fd = open(lockFile.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    *result = Result::Unlocked;
    *error = lockFile + ": " + std::strerror(errno);
    return nullptr;
  }
  int rc;
  do rc = flock(fd, LOCK_EX | LOCK_NB);
  while (rc != 0 && errno == EINTR);
  if (rc != 0) {
    *result = errno == EWOULDBLOCK ? Result::InUse : Result::Unlocked;
    *error = lockFile + ": " + std::strerror(errno);
    close(fd);
    return nullptr;
  }
  *result = Result::Held;
  return std::unique_ptr<DirectoryLock>(new DirectoryLock(fd));
}

DirectoryLock::~DirectoryLock() { close(fd_); }

}  // namespace mg
