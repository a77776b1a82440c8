#include "platform/Log.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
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
// Messages often quote outside text (keys, file contents); a line break in it
// must not split one diagnostic over several lines of the log.
std::string OneLine(const std::string& text) {
  std::string s = text;
  for (char& c : s)
    if (c == '\n' || c == '\r') c = ' ';
  return s;
}
}  // namespace

void Log::Write(LogLevel level, const std::string& text) {
  const std::string line = OneLine(text);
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
  int openError = 0;
  {
    std::lock_guard lock(s.mutex);
    if (s.file) std::fclose(s.file);
    s.file = nullptr;
    // "e": close-on-exec, so programs we start do not inherit the log.
    if (!path.empty()) {
      s.file = std::fopen(path.c_str(), "ae");
      if (!s.file) openError = errno;
    }
  }
  if (openError) Warning("cannot open log file " + path + ": " + std::strerror(openError));
}

void Log::SetStderr(bool on) {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  s.toStderr = on;
}

int Log::Count(LogLevel level) {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  return s.counts[static_cast<int>(level)];
}

const std::string& Log::LastLine() { return State().last; }

}  // namespace mg
