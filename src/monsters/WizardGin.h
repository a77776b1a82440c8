#pragma once
// The fire wizard: a fire ball held in the hand at wind-up flies at the
// target's chest on release; its skill drops a meteor from the book onto the
// target's feet, hitting everyone around and, from two stars, burning them.
//
// Each flight keeps its own ball: `currentFire` is only the ball still in the
// hand, emptied at release, and a wind-up that finds one still held hands it
// back first. So a second wind-up before a landing never swaps the balls.
#include "battle/MonsterBase.h"

class WizardGin : public MonsterBase {
 public:
  static constexpr const char* kFireBall = "FireOfGin";
  static constexpr const char* kHitFx = "FireGinHitFx";
  static constexpr const char* kMeteor = "WizardMeteor";
  static constexpr const char* kMeteorHit = "MeteorHit";
  static constexpr float kSpeed = 20.0f;
  static constexpr float kBallScale = 0.7f;
  static constexpr float kHitFxScale = 0.3f;
  static constexpr float kMeteorScale = 0.2f;
  static constexpr float kMeteorTime = 0.8f;
  static constexpr float kMeteorArcHeight = 3.0f;
  static constexpr float kGroundLift = 0.01f;

  mg::Transform* firePointAA = nullptr;     // the hand
  mg::Transform* _firePointBook = nullptr;  // where meteors start
  mg::ObjectHandle currentFire;             // the ball in the hand, if any

  void StartAutoAttack() override;
  void AutoAttackRelease() override;
  void StartSkillAttack() override;
  void SkillRelease() override;
};
