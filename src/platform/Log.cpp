#include "platform/Log.h"

#include <cstdio>
#include <mutex>

namespace mg {
namespace {
struct LogState {
  std::mutex mutex;
  FILE* file = nullptr;
  bool toStderr = true;
  int counts[3] = {0, 0, 0};
  std::string last;
};
LogState& State() {
  static LogState s;
  return s;
}
const char* Prefix(LogLevel l) {
  switch (l) {
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
  }
  return "?";
}
}  // namespace

void Log::Write(LogLevel level, const std::string& line) {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  s.counts[static_cast<int>(level)]++;
  s.last = line;
  if (s.toStderr) std::fprintf(stderr, "%s: %s\n", Prefix(level), line.c_str());
  if (s.file) {
    std::fprintf(s.file, "%s: %s\n", Prefix(level), line.c_str());
    std::fflush(s.file);
  }
}

void Log::SetFile(const std::string& path) {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  if (s.file) std::fclose(s.file);
  s.file = path.empty() ? nullptr : std::fopen(path.c_str(), "a");
}

void Log::SetStderr(bool on) { State().toStderr = on; }
int Log::Count(LogLevel level) { return State().counts[static_cast<int>(level)]; }
const std::string& Log::LastLine() { return State().last; }

}  // namespace mg
