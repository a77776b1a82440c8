#pragma once
// The priest: a golden bolt flies straight at the target's chest; it hits
// when it ends close to the target's feet, so a target that stepped aside
// is missed. The aura on the model is only a look shown by its clips.
#include "battle/MonsterBase.h"

class PriestRO : public MonsterBase {
 public:
  static constexpr const char* kBolt = "PriestAA";
  static constexpr const char* kHitFx = "PriestAAHit";
  static constexpr float kSpeed = 20.0f;
  static constexpr float kBoltScale = 0.7f;
  static constexpr float kHitFxScale = 0.3f;

  mg::Transform* _firePointAA = nullptr;
  mg::GameObject* _auraHealSkill = nullptr;

  void StartBattle() override;
  void AutoAttackRelease() override;
};
