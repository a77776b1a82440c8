#include "platform/SaveTrace.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstring>

#include "platform/Json.h"

namespace mg {

SaveTrace::SaveTrace(const std::string& path) {
  fd_ = open(path.c_str(), O_RDWR | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
  if (fd_ < 0) {
    error_ = "cannot open the save trace " + path + ": " + std::strerror(errno);
    return;
  }
  // Only a file comes to an end when counted: a device (/dev/full) reads forever.
  struct stat st;
  if (fstat(fd_, &st) != 0 || !S_ISREG(st.st_mode)) {
    error_ = "cannot open the save trace " + path + ": not a file";
    close(fd_);
    fd_ = -1;
    return;
  }
  // Numbers go on after the lines already there, so they stay unique across runs.
  char buf[65536];
  ssize_t n;
  int64_t lines = 0;
  off_t at = 0;
  char last = '\n';
  while ((n = pread(fd_, buf, sizeof buf, at)) > 0) {
    for (ssize_t i = 0; i < n; ++i) lines += buf[i] == '\n';
    last = buf[n - 1];
    at += n;
  }
  // A run killed halfway through a line left it without its end: close it, so
  // this run's first line is not glued onto it. The cut line keeps its number.
  if (last != '\n') {
    WriteLine("\n");
    ++lines;
  }
  next_ = lines + 1;
}

SaveTrace::~SaveTrace() {
  if (fd_ >= 0) close(fd_);
}

void SaveTrace::WriteLine(const std::string& line) {
  if (fd_ < 0) return;
  const char* p = line.data();
  size_t left = line.size();
  while (left > 0) {
    ssize_t n = write(fd_, p, left);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;  // a full disk: the trace stops, the game goes on
    p += n;
    left -= static_cast<size_t>(n);
  }
}

int64_t SaveTrace::Begin(const char* op, const std::string& key, const StoreValue* value) {
  const int64_t seq = next_;
  ++next_;
  Json j = {{"seq", seq}, {"state", "begin"}, {"op", op}, {"key", key}};
  if (value) {
    if (auto* s = std::get_if<std::string>(value)) j["type"] = "string", j["value"] = *s;
    else if (auto* i = std::get_if<int32_t>(value)) j["type"] = "int", j["value"] = *i;
    else {
      float f = std::get<float>(*value);
      j["type"] = "float";
      // As the dump writes floats (shortest form), so a trace and a dump compare equal.
      if (std::isfinite(f)) j["value"] = FloatToJson(f);
      else j["value"] = nullptr;
    }
  }
  WriteLine(j.dump(-1, ' ', false, Json::error_handler_t::replace) + "\n");
  return seq;
}

void SaveTrace::Commit(int64_t seq) {
  WriteLine("{\"seq\":" + std::to_string(seq) + ",\"state\":\"commit\"}\n");
}

}  // namespace mg
