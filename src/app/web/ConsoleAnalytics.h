#pragma once
// The browser's analytics service: each event as the same JSON line the
// desktop writes to its file, on the browser's console.
#include <functional>
#include <string>
#include <vector>

#include "platform/Analytics.h"

namespace mg {

class Clock;

class ConsoleAnalytics final : public LocalAnalyticsService {
 public:
  // `name` tells the two services apart on the console; `clock` must outlive the service.
  ConsoleAnalytics(std::string name, Clock* clock);

  void LogEvent(const std::string& name, const AnalyticsParams& params = {}) override;

 private:
  std::string name_;
  Clock* clock_;
};

}  // namespace mg
