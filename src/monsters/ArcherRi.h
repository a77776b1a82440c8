#pragma once
// The archer: an arrow on an arc at the target's chest; the landing hits
// whoever is the archer's target by then. After each shot it looks for the
// nearest enemy again.
#include "battle/MonsterBase.h"

class ArcherRi : public MonsterBase {
 public:
  static constexpr const char* kArrow = "ArcherRiAA";
  static constexpr const char* kHitFx = "ArcherRiAAHitFx";
  static constexpr float kArrowScale = 0.7f;
  static constexpr float kHitFxScale = 0.3f;

  mg::Transform* _firePointAA = nullptr;  // a part of the model
  float _arrowFlySpeed = 10.0f;           // units per second

  // A pooled arrow at the fire point, its old tweens stopped, at full size.
  mg::GameObject* CreateArrow();
  void AutoAttackRelease() override;
  void EndAutoAttack() override;
};
