#pragma once
// The fallen angel: a spear flies straight at the target's head at 15 units a
// second (straight ahead when it has no target) and hits only when it ends
// within half a unit of that head.
#include "battle/MonsterBase.h"

class FallenAngel : public MonsterBase {
 public:
  static constexpr const char* kSpear = "SpearProjectile";
  static constexpr const char* kImpact = "SpearImpact";
  static constexpr float kSpeed = 15.0f;
  static constexpr float kReach = 15.0f;  // an aimless throw
  static constexpr float kSpearScale = 0.7f;
  static constexpr float kHitSquaredDistance = 0.25f;
  static constexpr int32_t kBonusDamage = 5;

  mg::Transform* _firePoint = nullptr;

  void AutoAttackRelease() override;
  void Dead() override;
};
