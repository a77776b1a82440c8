#pragma once
// Ipris: a close-range crystal strike with its own teal shatter.
#include "battle/MonsterBase.h"

class Ipris : public MonsterBase {
 public:
  static constexpr const char* kHitFx = "IprisAAHit";
  static constexpr float kHitFxScale = 0.5f;

  void AutoAttackRelease() override;
};
