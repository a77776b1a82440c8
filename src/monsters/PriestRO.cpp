/*
 * Launches a pooled bolt on release and settles the hit when it lands. The end point is fixed at
 * launch, while the target and the damage are read at landing.
 */
#include "monsters/PriestRO.h"

#include "monsters/ShotFlight.h"
#include "platform/Tween.h"

void PriestRO::StartBattle() {
  MonsterBase::StartBattle();
  if (_auraHealSkill) _auraHealSkill->SetActive(false);
}

void PriestRO::AutoAttackRelease() {
  MonsterBase* target = _target.Get();
  if (!target) return;
  const mg::Vec3 from = _firePointAA ? _firePointAA->position() : ShotFlight::Chest(*this);
  mg::GameObject* bolt = ShotFlight::Spawn(kBolt, from, mg::Quat::Identity(), kBoltScale);
  if (!bolt) return;
  mg::Ref<PriestRO> self(this);
  // Bolt and priest may be gone by the landing. Without the bolt nothing happens; without the
  // priest the effect still shows but nobody is hurt.
  const mg::ObjectHandle handle = bolt->handle();
  mg::DOMove(bolt->transform(), ShotFlight::Chest(*target), kSpeed).SetSpeedBased().OnComplete([self, handle] {
    mg::GameObject* bolt = handle.Get();
    if (!bolt) return;
    const mg::Vec3 at = bolt->transform().position();
    ShotFlight::Spawn(kHitFx, at, mg::Quat::Identity(), kHitFxScale);
    PriestRO* priest = self.Get();
    MonsterBase* target = priest ? priest->_target.Get() : nullptr;
    // Measured to the feet: a bolt at the chest of a still target is 0.5 off.
    if (target) {
      const mg::Vec3 miss = target->transform().position() - at;
      // The limit is squared. The chest height uses 0.25 of the 0.5, which leaves a sidestep of
      // 0.5 units.
      if (mg::Dot(miss, miss) <= ShotFlight::kHitSquaredDistance)
        target->Damage(static_cast<float>(priest->monsterData->CurrentDamage()), nullptr, false);
    }
    ShotFlight::Return(*bolt);
  });
}
