#pragma once
// One line per diagnostic, to standard error and to the log file.
#include <string>

namespace mg {

enum class LogLevel { Info, Warning, Error };

class Log {
 public:
  static void Info(const std::string& line) { Write(LogLevel::Info, line); }
  static void Warning(const std::string& line) { Write(LogLevel::Warning, line); }
  static void Error(const std::string& line) { Write(LogLevel::Error, line); }
  static void Write(LogLevel level, const std::string& line);

  // Opens (appends to) the log file; an empty path logs to standard error only.
  static void SetFile(const std::string& path);
  // Standard error is off in tests that check their own output.
  static void SetStderr(bool on);
  // Counts per level since start-up, for tests.
  static int Count(LogLevel level);
  static const std::string& LastLine();
};

}  // namespace mg
