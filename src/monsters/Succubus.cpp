/*
 * Sends a pooled orb at the target's chest on release and settles the hit when it ends. The orb
 * does not steer; the target and the damage are read again at landing, so a change of target in
 * flight counts.
 */
#include "monsters/Succubus.h"

#include "monsters/ShotFlight.h"
#include "platform/Tween.h"

void Succubus::AutoAttackRelease() {
  if (!_target.Get()) _target = FindNearestTarget(monsterData->AttackRange(), nullptr);
  MonsterBase* target = _target.Get();
  if (!target) return;
  const mg::Vec3 from = _firePointAA ? _firePointAA->position() : ShotFlight::Chest(*this);
  mg::GameObject* orb = ShotFlight::Spawn(kOrb, from, mg::Quat::Identity(), kOrbScale);
  if (!orb) return;
  mg::Ref<Succubus> self(this);
  const mg::ObjectHandle handle = orb->handle();
  mg::DOMove(orb->transform(), ShotFlight::Chest(*target), kSpeed).SetSpeedBased().OnComplete([self, handle] {
    mg::GameObject* orb = handle.Get();
    if (!orb) return;
    Succubus* succubus = self.Get();
    MonsterBase* target = succubus ? succubus->_target.Get() : nullptr;
    // A succubus that is gone counts as having no target: no effect, no damage, but the orb still
    // goes back to the pool.
    if (target) {
      const mg::Vec3 miss = target->transform().position() - orb->transform().position();
      // Measured from the feet to an orb at chest height, so a still target gives 0.25, within the
      // limit of 0.5.
      if (mg::Dot(miss, miss) <= ShotFlight::kHitSquaredDistance) {
        // Only a hit shows: a miss fades out unseen.
        ShotFlight::Spawn(kHitFx, ShotFlight::Chest(*target), mg::Quat::Identity(), kHitFxScale);
        target->Damage(static_cast<float>(succubus->monsterData->CurrentDamage()), nullptr, false);
      }
    }
    ShotFlight::Return(*orb);
  });
}
