/*
 * Throws a pooled spear and decides the hit when its flight ends, not at release. The destination
 * is fixed at launch, while the landing check uses the angel's current target and that target's
 * current head, so a target that walks off is missed.
 */
#include "monsters/FallenAngel.h"

#include "monsters/ShotFlight.h"
#include "platform/Pool.h"
#include "platform/Tween.h"

void FallenAngel::AutoAttackRelease() {
  mg::Pool* pool = mg::Pool::Find(kPool);
  mg::GameObject* spear = pool ? pool->Spawn(kSpear) : nullptr;
  if (!spear) return;
  mg::Transform& t = spear->transform();
  // A reused spear may still carry a tween, which would pull it off the new path.
  mg::DOKill(t);
  const mg::Vec3 from = _firePoint ? _firePoint->position() : ShotFlight::Head(*this);
  const mg::Vec3 forward = transform().forward();
  t.SetPosition(from);
  t.SetRotation(mg::Quat::LookRotation(forward));
  t.localScale = mg::Vec3::One() * kSpearScale;
  spear->SetActive(true);
  MonsterBase* target = _target.Get();
  const mg::Vec3 destination = target ? ShotFlight::Head(*target) : from + forward * kReach;

  mg::Ref<FallenAngel> self(this);
  const mg::ObjectHandle handle = spear->handle();
  // Speed-based, so kSpeed is units per second: an aimless throw of 15 units takes one second.
  mg::DOMove(t, destination, kSpeed).SetSpeedBased().OnComplete([self, handle] {
    mg::GameObject* spear = handle.Get();
    if (!spear) return;
    FallenAngel* angel = self.Get();
    if (!angel) {
      // Thrown by an angel that has left the board: it lands, harmless.
      ShotFlight::Spawn(kImpact, spear->transform().position(), mg::Quat::Identity(), 1.0f);
      ShotFlight::Return(*spear);
      return;
    }
    MonsterBase* target = angel->_target.Get();
    if (!target) return;
    const mg::Vec3 miss = ShotFlight::Head(*target) - spear->transform().position();
    // Both sides are squared: a miss of 0.3 by 0.3 gives 0.18 and hits, 0.4 by 0.4 gives 0.32 and
    // does not.
    if (mg::Dot(miss, miss) > kHitSquaredDistance) return;
    if (target->monsterData->CurrentHp() <= 0) return;
    // Spears that stop short stay out until their own lifetime returns them.
    ShotFlight::Spawn(kImpact, spear->transform().position(), mg::Quat::Identity(), 1.0f);
    target->Damage(static_cast<float>(angel->monsterData->CurrentDamage() + kBonusDamage), nullptr, false);
    ShotFlight::Return(*spear);
  });
}

void FallenAngel::Dead() { MonsterBase::Dead(); }
