#pragma once
// The centaur: axe swings at everyone close in front of it, harder the
// further the player has come, and a two-handed skill whose every slash
// event hits a wide cone once.
#include "battle/MonsterBase.h"

class CentaurBoss : public MonsterBase {
 public:
  static constexpr const char* kSlashFx = "CentaurSkillSlashFx";
  static constexpr float kAutoAttackReach = 2.5f;
  static constexpr float kAutoAttackAngle = 90.0f;
  static constexpr float kSkillAngle = 120.0f;
  static constexpr float kProgressFactor = 0.02f;
  static constexpr float kSlashScale = 1.5f;  // times the boss's own scale
  static constexpr float kHitFxHeight = 0.8f;

  mg::Transform* _rightSlashPos = nullptr;
  mg::Transform* _leftSlashPos = nullptr;
  mg::Transform* _autoAttacklashPos = nullptr;

  void StartAutoAttack() override;
  void AutoAttackRelease() override;
  // Clip event: 0 the right hand, anything else the left.
  void ShowSlashFx(int handNumber);

 private:
  void SpawnSlash(const mg::Transform* at);
};
