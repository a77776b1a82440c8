/*
 * Adds a ground effect to the base strike, and picks the skill's victims by radius first and then
 * by angle.
 */
#include "monsters/KnightGBoss.h"

#include "monsters/ShotFlight.h"
#include "platform/WeaponTrail.h"

void KnightGBoss::StartSkillAttack() {
  if (!_trailFx) return;
  _trailFx->gameObject->SetActive(true);
  _trailFx->Activate();
}

void KnightGBoss::AutoAttackRelease() {
  MonsterBase::AutoAttackRelease();
  if (MonsterBase* target = _target.Get())
    ShotFlight::Spawn(kStrikeFx, target->transform().position(), mg::Quat::Identity(), kStrikeFxScale);
}

void KnightGBoss::SkillRelease() {
  const MonsterData& data = *monsterData;
  const mg::Vec3 me = transform().position();
  for (MonsterBase* enemy : GetListMonsterInRadius(me, data.SkillRange())) {
    // Measured to either side of forward, so 90 keeps the half circle ahead.
    if (mg::AngleBetween(transform().forward(), enemy->transform().position() - me) > kSkillAngle) continue;
    // Skill damage is a multiplier: 1.5 with a current damage of 20 passes on 30.
    enemy->Damage(data.SkillDamage() * static_cast<float>(data.CurrentDamage()), this, true);
  }
}

void KnightGBoss::EndSkillAttack() {
  MonsterBase::EndSkillAttack();
  if (_trailFx) _trailFx->StopSmoothly(kTrailFadeTime);
}
