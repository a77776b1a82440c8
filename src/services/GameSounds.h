#pragma once
// The game's short sound effects, played where the moments happen: a press,
// a purchase, a merge, a hit, coins, a won or lost battle. The clips are the
// audio backend's own generated ones. A big battle lands many hits and coins
// each second, so each clip starts at most once per `kMinGapSeconds`: a fight
// sounds busy, not like noise. Nothing here changes game state, so a headless
// run (a silent player) is the same run with or without it.
#include <map>
#include <string>

#include "platform/GameObject.h"

class GameSounds : public mg::Behaviour {
 public:
  static GameSounds* Instance;

  static constexpr const char* kTap = "tap";
  static constexpr const char* kBuy = "buy";
  static constexpr const char* kMerge = "merge";
  static constexpr const char* kHit = "hit";
  static constexpr const char* kCoin = "coin";
  static constexpr const char* kWin = "win";
  static constexpr const char* kLose = "lose";
  static constexpr double kMinGapSeconds = 0.06;

  // Plays `clip` unless it started less than the gap ago. Without the sounds
  // object (a partial scene in a test) or an audio player it does nothing.
  static void Play(const char* clip);

  void Awake() override;
  void OnDestroy() override;

 private:
  std::map<std::string, double> lastStarted_;  // clip → time since start-up
};
