#include "data/MonsterData.h"

#include <cmath>
#include <limits>

#include "data/MonsterScriptable.h"

namespace {

// Nearest integer, halves to even (the default rounding mode), held inside
// the 32-bit range.
float RoundHalfEven(float v) { return std::nearbyint(v); }

int32_t ToInt32(float v) {
  if (std::isnan(v)) return 0;
  if (v >= 2147483648.0f) return std::numeric_limits<int32_t>::max();
  if (v < -2147483648.0f) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(v);
}

float StatScale(int32_t starNumber) {
  return std::pow(2.0f, static_cast<float>(starNumber - 1));
}

// The bonus is rounded on its own before it is added, then the sum again.
int32_t WithBonus(float base, float multi) {
  return ToInt32(RoundHalfEven(base + RoundHalfEven(base * multi)));
}

}  // namespace

int32_t MonsterData::DerivedHealth(int32_t type, int32_t starNumber, float hpMulti) {
  float a = (type == 1 ? 20.0f : 8.0f) * StatScale(starNumber);
  a = a + a * 0.1f;
  return WithBonus(a, hpMulti);
}

int32_t MonsterData::DerivedDamage(int32_t type, int32_t starNumber, float damageMulti) {
  float d = (type == 1 ? 3.0f : 4.0f) * StatScale(starNumber);
  d = d + d * 0.05f;
  return WithBonus(d, damageMulti);
}

MonsterData::MonsterData(const MonsterScriptable& c, float hpMulti, float defMulti,
                         float damageMulti)
    : id(c.id),
      star(c.starNumber),
      isBoss(c.isBoss),
      name(c.name),
      baseHP(DerivedHealth(c.type, c.starNumber, hpMulti)),
      autoAttackTime(c.autoAttackTime),
      skillCastingTime(c.skillInfo.castTime),
      baseDef(c.def + c.def * defMulti),
      baseDMG(DerivedDamage(c.type, c.starNumber, damageMulti)),
      baseAttackDelay(c.delayAttackTime),
      delayAttackTime(c.delayAttackTime * (2.0f - c.attackSpeed)),
      baseAS(c.attackSpeed),
      baseMS(c.movementSpeed),
      buffData(std::make_shared<BuffData>(c.skillInfo.buff.aliveTime, c.skillInfo.buff.type,
                                          c.skillInfo.buff.intervalTime,
                                          c.skillInfo.buff.amount)),
      _currentHp(baseHP),
      _currentDef(baseDef),
      _currentDamage(baseDMG),
      _currentAttackDelay(c.delayAttackTime),
      _currentAS(c.attackSpeed),
      // Charged from the start, so the first auto attack is ready at once.
      _currentCooldownNormalAttack(delayAttackTime),
      _currentMS(c.movementSpeed),
      _attackRange(c.attackRange),
      _skillRange(c.skillInfo.skillRange),
      _skillDamage(c.skillInfo.skillDamage),
      _skillCooldown(c.skillInfo.cooldown),
      _isNonTargetSkill(c.skillInfo.isNonTarget) {}

void MonsterData::SetCurrentCooldown(float v) {
  _currentCooldown = v;
  if (!OnChangeCooldownEvent) return;
  // A form without a skill has a cooldown of 0: its bar stays empty rather
  // than showing an infinite charge.
  OnChangeCooldownEvent->Invoke(_skillCooldown > 0 ? v / _skillCooldown : 0.0f);
}
