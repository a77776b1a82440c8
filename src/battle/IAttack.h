#pragma once
// The attack operations a unit's attack and cast clips call at their key
// frames; the monster kinds override them.

class IAttack {
 public:
  virtual ~IAttack() = default;
  virtual void StartAutoAttack() = 0;
  virtual void AutoAttackRelease() = 0;
  virtual void EndAutoAttack() = 0;
  virtual void StartSkillAttack() = 0;
  virtual void SkillRelease() = 0;
  virtual void EndSkillAttack() = 0;
};
