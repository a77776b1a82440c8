#pragma once
// The shooting family: each release launches a pooled projectile at the
// target's chest, on an arc or straight, and its landing shows an impact and
// hits whoever is the shooter's target by then, if the shot ends close enough.
#include <memory>
#include <string>

#include "battle/MonsterBase.h"

class RangeMonster : public MonsterBase {
 public:
  static constexpr float kArcHeightPerSquaredUnit = 0.08f;
  static constexpr int kArcResolution = 10;
  static constexpr float kArcLookAhead = 0.01f;
  static constexpr float kChestHeight = 0.5f;
  static constexpr float kHitSquaredDistance = 0.5f;

  mg::Transform* _firePointAA = nullptr;  // a part of the model
  float _arrowFlySpeed = 10.0f;           // units per second
  std::string _projectileName;
  float _projectileScale = 0.7f;
  float _projectileScaleTime = 0.0f;  // seconds to grow from nothing
  std::string _impactFxName;
  float _impactScale = 0.3f;
  bool _isParabola = true;

  // One projectile in flight. The landing reads the shooter as it is then;
  // the impact is copied at launch so a shot whose shooter is gone still ends
  // cleanly.
  struct ShotRecord {
    mg::ObjectHandle projectile;
    mg::Vec3 aimPoint;
    mg::Ref<RangeMonster> shooter;
    std::string impactFxName;
    float impactScale = 0;
  };

  void AutoAttackRelease() override;
  void EndAutoAttack() override;
  virtual void OnProjectileHit(mg::Transform& projectileTrans, mg::Vec3 targetPos);

  // The arc's middle point from a start and an aim point.
  static mg::Vec3 ArcMiddle(mg::Vec3 start, mg::Vec3 aim);

 private:
  static void Land(const ShotRecord& shot);
};
