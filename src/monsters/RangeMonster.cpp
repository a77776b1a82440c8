/*
 * Launches a pooled projectile on release and settles the hit when it ends. AutoAttackRelease
 * fills a shared ShotRecord, the flight's callbacks carry it, and Land passes it to
 * OnProjectileHit if the shooter still exists. The hit compares the landing point with the
 * record's aim point, not with the target's own position.
 */
#include "monsters/RangeMonster.h"

#include "monsters/ShotFlight.h"
#include "platform/Pool.h"
#include "platform/Scene.h"
#include "platform/Tween.h"

namespace {

mg::Vec3 ChestPoint(const MonsterBase& unit) {
  return unit.transform().position() + mg::Vec3::Up() * RangeMonster::kChestHeight;
}

void SpawnImpact(const std::string& name, mg::Vec3 at, float scale) {
  mg::Pool* pool = mg::Pool::Find(MonsterBase::kPool);
  if (!pool) return;
  mg::GameObject* fx = pool->Spawn(name, at, mg::Quat::Identity());
  if (fx) fx->transform().localScale = mg::Vec3::One() * scale;
}

void ReturnToPool(mg::GameObject& object) {
  if (mg::Pool* pool = mg::Pool::Find(MonsterBase::kPool)) pool->Despawn(&object);
  else object.SetActive(false);
}

}  // namespace

mg::Vec3 RangeMonster::ArcMiddle(mg::Vec3 start, mg::Vec3 aim) { return ShotFlight::ArcMiddle(start, aim); }

void RangeMonster::AutoAttackRelease() {
  MonsterBase* target = _target.Get();
  if (!target) return;
  mg::Pool* pool = mg::Pool::Find(kPool);
  mg::GameObject* projectile = pool ? pool->Spawn(_projectileName) : nullptr;
  // Without a target, a pool or a projectile the release passes with no shot and no damage.
  if (!projectile) return;
  mg::Transform& t = projectile->transform();
  // A reused projectile may still carry the tweens of an earlier flight.
  mg::DOKill(t);
  if (_firePointAA) {
    t.SetPosition(_firePointAA->position());
    t.SetRotation(_firePointAA->rotation());
  } else {
    t.SetPosition(transform().position());
  }
  // Starts at nothing; the DOScale below grows it to its flying size.
  t.localScale = mg::Vec3::Zero();

  // Shared, because the straight flight's update callback writes the aim point that its landing
  // callback reads.
  auto shot = std::make_shared<ShotRecord>();
  shot->projectile = projectile->handle();
  shot->aimPoint = ChestPoint(*target);
  shot->shooter = this;
  shot->impactFxName = _impactFxName;
  shot->impactScale = _impactScale;

  const mg::Vec3 start = t.position();
  // A shot from inside its target has no direction: it keeps the fire point's.
  const mg::Vec3 direction = shot->aimPoint - start;
  // The length is squared, so this skips directions shorter than a millionth of a unit.
  if (mg::Dot(direction, direction) > 1e-12f) t.SetRotation(mg::Quat::LookRotation(direction));
  projectile->SetActive(true);
  mg::DOScale(t, _projectileScale, _projectileScaleTime);

  // Nothing moves the aim point on the arc, so the shot ends on it and hits the current target
  // even if that has walked away.
  if (_isParabola) {
    ShotFlight::FlyArc(t, shot->aimPoint, _arrowFlySpeed, [shot] { Land(*shot); });
  } else {
    mg::DOMove(t, shot->aimPoint, _arrowFlySpeed)
        .SetSpeedBased()
        .SetEase(mg::Ease::Linear)
        .OnUpdate([shot] {
          // Follows the target the shooter has now; the flight's end stays put.
          RangeMonster* shooter = shot->shooter.Get();
          MonsterBase* aim = shooter ? shooter->_target.Get() : nullptr;
          // This is how a straight shot can miss: if the target moves 1 unit during the flight,
          // the squared miss is 1, above the limit of 0.5.
          if (aim) shot->aimPoint = ChestPoint(*aim);
        })
        .OnComplete([shot] { Land(*shot); });
  }
}

void RangeMonster::Land(const ShotRecord& shot) {
  mg::GameObject* projectile = shot.projectile.Get();
  if (!projectile) return;
  if (RangeMonster* shooter = shot.shooter.Get()) {
    // A virtual call, so a subclass can change what a landing does; whoever overrides it also
    // takes over returning the projectile.
    shooter->OnProjectileHit(projectile->transform(), shot.aimPoint);
    return;
  }
  // The shooter left the board while the shot flew: it lands, harmless.
  SpawnImpact(shot.impactFxName, projectile->transform().position(), shot.impactScale);
  ReturnToPool(*projectile);
}

void RangeMonster::OnProjectileHit(mg::Transform& projectileTrans, mg::Vec3 targetPos) {
  const mg::Vec3 at = projectileTrans.position();
  SpawnImpact(_impactFxName, at, _impactScale);
  // With no target at landing the impact still shows and the projectile still goes back.
  if (MonsterBase* target = _target.Get()) {
    const mg::Vec3 miss = at - targetPos;
    if (mg::Dot(miss, miss) <= kHitSquaredDistance)
      target->Damage(static_cast<float>(monsterData->CurrentDamage()), nullptr, false);
  }
  ReturnToPool(*projectileTrans.gameObject);
}

void RangeMonster::EndAutoAttack() {
  MonsterBase::EndAutoAttack();
  // Looks for a target again after the base class has ended the attack.
  FindTarget();
}
