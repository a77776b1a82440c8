#pragma once
// The ninja: a dagger strike in reach; its two blade trails and its skill
// flash are shown by its clips.
#include "battle/MonsterBase.h"
#include "platform/Routine.h"

namespace mg {
class WeaponTrail;
}

class NinjaSu : public MonsterBase {
 public:
  static constexpr float kHitFxScale = 0.4f;
  static constexpr float kTrailFadeTime = 0.2f;
  static constexpr float kSkillFxTime = 0.5f;  // a flash, not a standing object

  mg::WeaponTrail* _weaponFx[2] = {nullptr, nullptr};
  mg::GameObject* _skillFx = nullptr;

  void StartBattle() override;
  void AutoAttackRelease() override;
  // Clip event.
  void ShowSkillFx();

 private:
  void SetUpWeaponTrail(bool isActive);
  mg::Routine HideSkillFxLater();
  mg::RoutineId _hideSkillFx = 0;
};
