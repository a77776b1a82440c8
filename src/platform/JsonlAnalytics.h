#pragma once
// An analytics service that appends each event to a file as one JSON line:
//   {"name":"level_start_event","params":{"level":{"type":"int","value":3}},
//    "utc":"03/07/2024 14:05:09"}   (on one line)
// Parameter types are "int" (64-bit), "int32", "double" and "string"; "utc" is the clock's UTC
// time in the game's date text format. Each line is flushed as it is written,
// so a crash loses no event already logged.
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "platform/Analytics.h"

namespace mg {

class Clock;

class JsonlAnalytics final : public LocalAnalyticsService {
 public:
  // `clock` must outlive the service. The file is appended to, never truncated.
  JsonlAnalytics(std::string path, Clock* clock);
  ~JsonlAnalytics() override;
  JsonlAnalytics(const JsonlAnalytics&) = delete;
  JsonlAnalytics& operator=(const JsonlAnalytics&) = delete;

  void LogEvent(const std::string& name, const AnalyticsParams& params = {}) override;

  const std::string& path() const { return path_; }
  // One event as its line, without the newline (the browser's console gets the same).
  static std::string Line(const std::string& name, const AnalyticsParams& params, const std::string& utc);

 private:
  std::string path_;
  Clock* clock_;
  FILE* file_ = nullptr;
  bool writeFailed_ = false;
};

}  // namespace mg
