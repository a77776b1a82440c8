#pragma once
// The cyclops: a club strike, and a stomp that hits every enemy around it;
// one draw per stomp decides whether all of them are also stunned (a fifth
// of the time) or none.
#include "battle/MonsterBase.h"

namespace mg {
class WeaponTrail;
}

class Cyclops : public MonsterBase {
 public:
  static constexpr const char* kSkillFx = "CyclopsSkillFx";
  static constexpr float kStunChance = 0.2f;
  static constexpr float kHitFxHeight = 0.8f;
  static constexpr float kSkillFxLift = 0.05f;
  static constexpr float kTrailFadeTime = 0.3f;

  mg::WeaponTrail* _trailFx = nullptr;

  void AutoAttackRelease() override;
  void SkillRelease() override;
  // Clip event: 0 shows the trail, anything else fades it.
  void ShowTrail(int isShow);
};
