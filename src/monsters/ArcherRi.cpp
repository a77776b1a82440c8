/*
 * Shoots a pooled arrow at the point where the target's chest is on release, and settles the
 * damage only on landing. CreateArrow prepares the arrow, AutoAttackRelease turns and launches it,
 * and the landing callback shows the hit, may deal damage and gives the arrow back.
 */
#include "monsters/ArcherRi.h"

#include "monsters/ShotFlight.h"
#include "platform/Pool.h"
#include "platform/Tween.h"

mg::GameObject* ArcherRi::CreateArrow() {
  mg::Pool* pool = mg::Pool::Find(kPool);
  mg::GameObject* arrow = pool ? pool->Spawn(kArrow) : nullptr;
  if (!arrow) return nullptr;
  mg::Transform& t = arrow->transform();
  mg::DOKill(t);
  t.SetPosition(_firePointAA ? _firePointAA->position() : transform().position());
  if (_firePointAA) t.SetRotation(_firePointAA->rotation());
  t.localScale = mg::Vec3::One() * kArrowScale;
  return arrow;
}

void ArcherRi::AutoAttackRelease() {
  MonsterBase* target = _target.Get();
  if (!target) return;
  mg::GameObject* arrow = CreateArrow();
  if (!arrow) return;
  const mg::Vec3 aim = ShotFlight::Chest(*target);
  mg::Transform& t = arrow->transform();
  const mg::Vec3 direction = aim - t.position();
  // An arrow already at the aim point has no direction to look along, so it keeps its rotation.
  if (mg::Dot(direction, direction) > 1e-12f) t.SetRotation(mg::Quat::LookRotation(direction));
  arrow->SetActive(true);

  // Archer and arrow may both be gone by the landing, so the callback looks them up again.
  mg::Ref<ArcherRi> shooter(this);
  mg::ObjectHandle handle = arrow->handle();
  ShotFlight::FlyArc(t, aim, _arrowFlySpeed, [shooter, handle, aim] {
    mg::GameObject* arrow = handle.Get();
    if (!arrow) return;
    const mg::Vec3 at = arrow->transform().position();
    ShotFlight::Spawn(kHitFx, at, mg::Quat::Identity(), kHitFxScale);
    ArcherRi* archer = shooter.Get();
    MonsterBase* target = archer ? archer->_target.Get() : nullptr;
    // The distance is from the landing point to the old aim point, not to the target, so a target
    // that has walked on is still hit.
    if (target && mg::Dot(at - aim, at - aim) <= ShotFlight::kHitSquaredDistance)
      target->Damage(static_cast<float>(archer->monsterData->CurrentDamage()), nullptr, false);
    ShotFlight::Return(*arrow);
  });
}

void ArcherRi::EndAutoAttack() {
  MonsterBase::EndAutoAttack();
  FindTarget();
}
