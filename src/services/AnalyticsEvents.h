#pragma once
// The game's analytics events, each with its parameters' names and widths, sent
// to service A and, where the event has one, service B. Either service may be absent.
#include <cstdint>
#include <string>

class AnalyticsEvents {
 public:
  // A battle starts. A: level (32-bit). B: level (32-bit), coin (64-bit).
  static void LevelStart(int32_t level, int64_t coin);
  // The player's team fell. A: level (64-bit), coin (64-bit). B: level (32-bit), coin (64-bit).
  static void LevelLose(int32_t level, int64_t coin);
  // Every request for a rewarded video. A: level (64-bit), source (string).
  static void RewardedVideoShow(int32_t level, const std::string& source);
  // A video's reward was earned. A: level (32-bit). B: level (32-bit), coin (64-bit).
  static void RewardedVideoShowSuccess(int32_t level, int64_t coin);
  // The application quits. A: level (32-bit).
  static void PlayerQuit(int32_t level);
};
