#pragma once
// Analytics services: named events with typed parameters.
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace mg {

// 32-bit and 64-bit integers are kept apart: each event names its parameters' widths.
using AnalyticsValue = std::variant<int32_t, int64_t, double, std::string>;
using AnalyticsParams = std::vector<std::pair<std::string, AnalyticsValue>>;

class AnalyticsService {
 public:
  virtual ~AnalyticsService() = default;
  virtual void LogEvent(const std::string& name, const AnalyticsParams& params = {}) = 0;
  // Checks and repairs the service's dependencies; `done` receives the status
  // text ("available" when ready) on a later frame, never inside this call.
  virtual void CheckAndFixDependencies(std::function<void(std::string status)> done) = 0;
  // Delivers answers that are due; the app calls it once per frame.
  virtual void Poll() = 0;
};

// A service that writes its events locally (a file, a console): it has no
// dependencies to repair, so every check answers "available" on the next Poll.
class LocalAnalyticsService : public AnalyticsService {
 public:
  void CheckAndFixDependencies(std::function<void(std::string status)> done) override {
    pending_.push_back(std::move(done));
  }
  void Poll() override {
    // Checks asked for while answering wait for the next Poll.
    std::vector<std::function<void(std::string)>> due;
    due.swap(pending_);
    for (auto& done : due)
      if (done) done("available");
  }

 private:
  std::vector<std::function<void(std::string)>> pending_;
};

}  // namespace mg
