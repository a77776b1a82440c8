#pragma once
// The electro wizard: an orb grows in its hand at wind-up; the release runs a
// beam and an orb to the target's head in a fifth of a second, following the
// target, and the hit lands when the beam arrives.
#include "battle/MonsterBase.h"

class ElectroWizard : public MonsterBase {
 public:
  static constexpr const char* kBeam = "ElectroBeam";
  static constexpr const char* kOrb = "ElectroOrb";
  static constexpr float kBeamTime = 0.2f;
  static constexpr float kOrbScale = 0.7f;
  static constexpr float kHandOrbScale = 0.5f;
  static constexpr float kHandOrbTime = 0.2f;

  mg::Transform* _firePointAA = nullptr;
  mg::GameObject* _electroOrbs[2] = {nullptr, nullptr};  // 0 the attack orb; 1 only hidden on death
  mg::GameObject* _electroOrbSkill = nullptr;

  void StartAutoAttack() override;
  void AutoAttackRelease() override;
  void EndAutoAttack() override;
  void Dead() override;
};
