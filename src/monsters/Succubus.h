#pragma once
// The succubus: a slow pink orb flies straight at the target's chest. With no
// target at release she first takes the nearest enemy in her reach.
#include "battle/MonsterBase.h"

class Succubus : public MonsterBase {
 public:
  static constexpr const char* kOrb = "SuccubusAA";
  static constexpr const char* kHitFx = "SuccubusAAHit";
  static constexpr float kSpeed = 8.0f;
  static constexpr float kOrbScale = 0.7f;
  static constexpr float kHitFxScale = 0.3f;

  mg::Transform* _firePointAA = nullptr;

  void AutoAttackRelease() override;
};
