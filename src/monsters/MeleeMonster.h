#pragma once
// The close-range family: strikes its target and shows a hit effect on its
// head, with a slash effect and a weapon trail that the attack clip switches.
#include "battle/MonsterBase.h"

namespace mg {
class WeaponTrail;
}

class MeleeMonster : public MonsterBase {
 public:
  static constexpr float kTrailFadeTime = 0.2f;

  float _hitFxScale = 0.5f;
  mg::GameObject* _slashFx = nullptr;        // a part of the model, or none
  mg::WeaponTrail* _weaponTrail = nullptr;   // a part of the model, or none

  void AutoAttackRelease() override;
  void EndAutoAttack() override;

  // Clip events. ShowSlashFx shows the slash on 0 and hides it on anything else.
  void ShowSlashFx(int isShow);
  void ShowWeaponFx();
  void HideWeaponFx();
};
