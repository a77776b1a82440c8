/*
 * Checks again at the strike that the target exists, is in range and has hit points, then damages
 * it and spawns the effect.
 */
#include "monsters/Ipris.h"

#include "monsters/ShotFlight.h"

void Ipris::AutoAttackRelease() {
  MonsterBase* target = _target.Get();
  if (!target || !IsTargetInAttackRange() || target->monsterData->CurrentHp() <= 0) return;
  target->Damage(static_cast<float>(monsterData->CurrentDamage()), nullptr, false);
  ShotFlight::Spawn(kHitFx, ShotFlight::Chest(*target), mg::Quat::Identity(), kHitFxScale);
}
