#pragma once
// The black knight: a strike that cracks the ground at the target's feet, and
// a sweeping skill that hits everyone in front of it within its reach.
#include "battle/MonsterBase.h"

namespace mg {
class WeaponTrail;
}

class KnightGBoss : public MonsterBase {
 public:
  static constexpr const char* kStrikeFx = "KnightBossAAFx";
  static constexpr float kStrikeFxScale = 0.25f;
  static constexpr float kSkillAngle = 90.0f;
  static constexpr float kTrailFadeTime = 0.3f;

  mg::WeaponTrail* _trailFx = nullptr;

  void StartSkillAttack() override;
  void AutoAttackRelease() override;
  void SkillRelease() override;
  void EndSkillAttack() override;
};
