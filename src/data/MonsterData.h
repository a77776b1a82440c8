#pragma once
// The stat block one monster carries into battle, built from its form's
// record and three bonus multipliers (the player's monsters get 0, 0, 0).
#include <cstdint>
#include <memory>
#include <string>

#include "data/BuffData.h"
#include "platform/Event.h"

class MonsterScriptable;

class MonsterData {
 public:
  MonsterData(const MonsterScriptable& config, float hpMulti, float defMulti, float damageMulti);

  // Health and damage of a form: from its type and stars alone, scaled by the
  // bonus, in single precision, halves rounding to even.
  static int32_t DerivedHealth(int32_t type, int32_t starNumber, float hpMulti);
  static int32_t DerivedDamage(int32_t type, int32_t starNumber, float damageMulti);

  int32_t id;
  int32_t star;
  bool isBoss;
  std::string name;
  int32_t baseHP;
  float autoAttackTime;
  float skillCastingTime;
  float baseDef;
  int32_t baseDMG;
  float baseAttackDelay;
  float delayAttackTime;  // the interval between auto attacks
  float baseAS;
  float baseMS;
  // The skill's status effect; shared with the effects it starts, which may
  // outlive this monster.
  std::shared_ptr<BuffData> buffData;
  // Attached by the monster when it builds its bars; raised with the skill's
  // charge fraction whenever the charge is set.
  std::shared_ptr<mg::MyFloatEvent> OnChangeCooldownEvent;

  int32_t CurrentHp() const { return _currentHp; }
  void SetCurrentHp(int32_t v) { _currentHp = v; }
  float CurrentDef() const { return _currentDef; }
  void SetCurrentDef(float v) { _currentDef = v; }
  int32_t CurrentDamage() const { return _currentDamage; }
  void SetCurrentDamage(int32_t v) { _currentDamage = v; }
  float CurrentAttackDelay() const { return _currentAttackDelay; }
  void SetCurrentAttackDelay(float v) { _currentAttackDelay = v; }
  float CurrentAS() const { return _currentAS; }
  void SetCurrentAS(float v) { _currentAS = v; }
  // The auto-attack charge.
  float CurrentCooldownNormalAttack() const { return _currentCooldownNormalAttack; }
  void SetCurrentCooldownNormalAttack(float v) { _currentCooldownNormalAttack = v; }
  float CurrentMS() const { return _currentMS; }
  void SetCurrentMS(float v) { _currentMS = v; }

  float AttackRange() const { return _attackRange; }
  float SkillRange() const { return _skillRange; }
  float SkillDamage() const { return _skillDamage; }
  float SkillCooldown() const { return _skillCooldown; }
  bool IsNonTargetSkill() const { return _isNonTargetSkill; }

  // The skill charge.
  float CurrentCooldown() const { return _currentCooldown; }
  void SetCurrentCooldown(float v);

  bool CanUseSkill() const { return _skillCooldown > 0 && _currentCooldown >= _skillCooldown; }
  bool CanAutoAttack() const { return _currentCooldownNormalAttack >= delayAttackTime; }

 private:
  int32_t _currentHp;
  float _currentDef;
  int32_t _currentDamage;
  float _currentAttackDelay;
  float _currentAS;
  float _currentCooldownNormalAttack;
  float _currentMS;
  float _attackRange;
  float _skillRange;
  float _skillDamage;
  float _skillCooldown;
  float _currentCooldown = 0;
  bool _isNonTargetSkill;
};
