/*
 * Deals damage only to a target in range with hit points left, while clip events switch the slash
 * and the trail; EndAutoAttack turns both off, whatever the clip did.
 */
#include "monsters/MeleeMonster.h"

#include "platform/WeaponTrail.h"

void MeleeMonster::AutoAttackRelease() {
  MonsterBase* target = _target.Get();
  if (!target) return;
  if (IsTargetInAttackRange() && target->monsterData->CurrentHp() > 0)
    target->Damage(static_cast<float>(monsterData->CurrentDamage()), nullptr, false);
  // Shown on a miss too: the swing still lands somewhere.
  CreateGeneralHitFx(target->transform().position() + mg::Vec3::Up(), _hitFxScale);
}

void MeleeMonster::EndAutoAttack() {
  MonsterBase::EndAutoAttack();
  if (_slashFx) _slashFx->SetActive(false);
  if (_weaponTrail) _weaponTrail->gameObject->SetActive(false);
}

void MeleeMonster::ShowSlashFx(int isShow) {
  if (_slashFx) _slashFx->SetActive(isShow == 0);
}

void MeleeMonster::ShowWeaponFx() {
  if (!_weaponTrail) return;
  // The factory creates the trail inactive, so its object is switched on before Activate.
  _weaponTrail->gameObject->SetActive(true);
  _weaponTrail->Activate();
}

void MeleeMonster::HideWeaponFx() {
  if (_weaponTrail) _weaponTrail->StopSmoothly(kTrailFadeTime);
}
