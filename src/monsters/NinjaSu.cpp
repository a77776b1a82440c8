/*
 * Strikes at once on release, with no projectile. The flash and the damage both need a target that
 * is still in reach.
 */
#include "monsters/NinjaSu.h"

#include "monsters/ShotFlight.h"
#include "platform/WeaponTrail.h"

void NinjaSu::StartBattle() {
  MonsterBase::StartBattle();
  SetUpWeaponTrail(false);
}

void NinjaSu::AutoAttackRelease() {
  MonsterBase* target = _target.Get();
  if (!target || !IsTargetInAttackRange()) return;
  CreateGeneralHitFx(ShotFlight::Head(*target), kHitFxScale);
  target->Damage(static_cast<float>(monsterData->CurrentDamage()), nullptr, false);
}

void NinjaSu::ShowSkillFx() {
  if (!_skillFx) return;
  _skillFx->SetActive(true);
  // The earlier hiding routine goes first, or it would cut the new flash short: shown again after
  // 0.3 s, the flash lasts until 0.8 s, not 0.5 s.
  StopRoutine(_hideSkillFx);
  _hideSkillFx = StartRoutine(HideSkillFxLater());
}

mg::Routine NinjaSu::HideSkillFxLater() {
  co_await mg::Wait(kSkillFxTime);
  if (_skillFx) _skillFx->SetActive(false);
}

void NinjaSu::SetUpWeaponTrail(bool isActive) {
  for (mg::WeaponTrail* trail : _weaponFx)
    if (trail) trail->Show(isActive, kTrailFadeTime);
}
