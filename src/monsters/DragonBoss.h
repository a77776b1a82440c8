#pragma once
// The dragon: breathes fire on everyone within 5 units, and calls a rain of
// five meteors onto the ground in front of its -z side that hit and burn
// whoever stands near each impact. Meteors keep falling after the dragon
// dies (they read its stats on landing); once it is gone they only land.
#include "battle/MonsterBase.h"

namespace mg {
class ParticleEffect;
}

class DragonBoss : public MonsterBase {
 public:
  static constexpr const char* kBreathHitFx = "FireGinHitFx";
  static constexpr const char* kMeteor = "DragonSkill";
  static constexpr const char* kMeteorHit = "MeteorHit";
  static constexpr float kBreathReach = 5.0f;
  static constexpr float kBreathHitScale = 0.4f;
  static constexpr int kMeteorCount = 5;
  static constexpr float kMeteorHeight = 30.0f;
  static constexpr float kMeteorScale = 0.2f;
  static constexpr float kFallTime = 0.8f;
  static constexpr float kMinAhead = 2.0f, kMaxAhead = 5.0f;     // rain centre from the dragon
  static constexpr float kRainRadius = 2.0f;                      // impacts from the centre
  static constexpr float kMinDelay = 0.1f, kMaxDelay = 0.5f;
  static constexpr float kGroundLift = 0.01f;

  mg::ParticleEffect* _fireSkillFx = nullptr;  // a part of the model

  void StartAutoAttack() override;
  void AutoAttackRelease() override;
  void SkillRelease() override;
};
