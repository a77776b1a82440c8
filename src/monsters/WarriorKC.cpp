/*
 * Strikes at release without a projectile. A target gets the flash regardless, but damage needs it
 * in reach and alive.
 */
#include "monsters/WarriorKC.h"

#include "monsters/ShotFlight.h"

void WarriorKC::AutoAttackRelease() {
  MonsterBase* target = _target.Get();
  if (!target) return;
  if (IsTargetInAttackRange() && target->monsterData->CurrentHp() > 0)
    target->Damage(static_cast<float>(monsterData->CurrentDamage()), nullptr, false);
  CreateGeneralHitFx(ShotFlight::Head(*target), kHitFxScale);
}
