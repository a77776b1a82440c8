#include "platform/Paths.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>

namespace mg {
namespace {
std::string Env(const char* name) {
  const char* v = std::getenv(name);
  return v ? v : "";
}

std::string HomeDir() {
  std::string home = Env("HOME");
  if (!home.empty()) return home;
  // A service started without a login environment still has a passwd entry.
  if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir) return pw->pw_dir;
  return ".";
}

bool IsDir(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}
}  // namespace

std::string DefaultDataDir() {
  std::string base = Env("XDG_DATA_HOME");
  if (base.empty() || base[0] != '/') base = HomeDir() + "/.local/share";
  return base + "/mergeling";
}

bool EnsureDir(const std::string& path) {
  if (path.empty()) return false;
  // Each prefix up to a "/" is a parent to make first. A failed mkdir is fine
  // when the directory is there already (it may be one we may not write in).
  for (size_t at = path.find('/', 1); at != std::string::npos; at = path.find('/', at + 1)) {
    std::string parent = path.substr(0, at);
    if (mkdir(parent.c_str(), 0700) != 0 && !IsDir(parent)) return false;
  }
  return mkdir(path.c_str(), 0700) == 0 || IsDir(path);
}

}  // namespace mg
