#include "platform/Clock.h"

#include <algorithm>

namespace mg {

RealClock::RealClock() : start_(std::chrono::steady_clock::now()), last_(start_) {}

float RealClock::NextFrame() {
  auto now = std::chrono::steady_clock::now();
  // A long stall (a debugger, a suspended window) must not turn into one huge step.
  delta_ = std::min(std::chrono::duration<float>(now - last_).count(), 0.1f);
  last_ = now;
  return delta_;
}

double RealClock::RealtimeSinceStartup() const {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
}

DateTime RealClock::UtcNow() const {
  auto now = std::chrono::system_clock::now().time_since_epoch();
  return DateTime::FromUnixSeconds(std::chrono::duration<double>(now).count());
}

}  // namespace mg
