#pragma once
// The three clocks: the frame step (game time), real time since start-up
// (unscaled) and the device's UTC date and time.
#include <chrono>

#include "platform/DateTime.h"

namespace mg {

class Clock {
 public:
  virtual ~Clock() = default;
  // Advances to the next frame and returns its step in seconds.
  virtual float NextFrame() = 0;
  // The step of the current frame.
  virtual float DeltaTime() const = 0;
  virtual double RealtimeSinceStartup() const = 0;
  virtual DateTime UtcNow() const = 0;
};

// Wall clocks, for the window.
class RealClock final : public Clock {
 public:
  RealClock();
  float NextFrame() override;
  float DeltaTime() const override { return delta_; }
  double RealtimeSinceStartup() const override;
  DateTime UtcNow() const override;

 private:
  std::chrono::steady_clock::time_point start_, last_;
  float delta_ = 0;
};

// A fixed step for headless runs and tests; real time and UTC advance by the
// step, and a script can move UTC on.
class SteppedClock final : public Clock {
 public:
  explicit SteppedClock(float step = 1.0f / 60.0f, DateTime utc = DateTime::FromCivil(2026, 1, 1, 12, 0, 0))
      : step_(step), utc_(utc) {}
  float NextFrame() override {
    realtime_ += step_;
    utc_ = utc_.AddSeconds(step_);
    return step_;
  }
  float DeltaTime() const override { return step_; }
  double RealtimeSinceStartup() const override { return realtime_; }
  DateTime UtcNow() const override { return utc_; }

  float step() const { return step_; }
  void SetStep(float s) { step_ = s; }
  void SetUtc(DateTime utc) { utc_ = utc; }
  void AdvanceUtc(double seconds) { utc_ = utc_.AddSeconds(seconds); }

 private:
  float step_;
  double realtime_ = 0;
  DateTime utc_;
};

}  // namespace mg
