/*
 * Plays the fire wizard's two attacks. StartAutoAttack puts a ball in the hand, and
 * AutoAttackRelease detaches it and sends it off, so a release with no ball in hand does nothing.
 * SkillRelease needs no wind-up: it flies a meteor along an arc and strikes an area when it lands.
 * The flights' callbacks hold handles and refs, because the ball, the meteor or the wizard may be
 * gone by then.
 */
#include "monsters/WizardGin.h"

#include "battle/BurningBuff.h"
#include "monsters/ShotFlight.h"
#include "platform/Pool.h"
#include "platform/Tween.h"

void WizardGin::StartAutoAttack() {
  mg::Pool* pool = mg::Pool::Find(kPool);
  if (!pool) return;
  // The handle may still find a ball that has already gone back to the pool, so the pool is asked
  // before it is returned.
  if (mg::GameObject* held = currentFire.Get(); held && pool->IsSpawned(held)) pool->Despawn(held);
  currentFire = {};
  mg::Transform* hand = firePointAA ? firePointAA : &transform();
  mg::GameObject* ball = pool->Spawn(kFireBall, hand->position(), mg::Quat::Identity());
  if (!ball) return;
  ball->transform().SetParent(hand, true);
  // Set after the parenting, which keeps the world pose and may therefore rewrite the local scale.
  ball->transform().localScale = mg::Vec3::One() * kBallScale;
  currentFire = ball->handle();
}

void WizardGin::AutoAttackRelease() {
  MonsterBase* target = _target.Get();
  mg::GameObject* ball = currentFire.Get();
  if (!target || !ball) return;  // without a target the ball stays in the hand
  currentFire = {};
  mg::Transform& t = ball->transform();
  // Leaves the hand but keeps its place in the world; otherwise the swinging hand would drag the
  // ball along in flight.
  t.SetParent(nullptr, true);
  const mg::Vec3 aim = ShotFlight::Chest(*target);
  if (mg::Dot(aim - t.position(), aim - t.position()) > 1e-12f) t.SetRotation(mg::Quat::LookRotation(aim - t.position()));

  mg::Ref<WizardGin> self(this);
  const mg::ObjectHandle handle = ball->handle();
  mg::DOMove(t, aim, kSpeed).SetSpeedBased().OnComplete([self, handle] {
    mg::GameObject* ball = handle.Get();
    if (!ball) return;
    const mg::Vec3 at = ball->transform().position();
    if (WizardGin* wizard = self.Get()) {
      MonsterBase* target = wizard->_target.Get();
      // Damage needs the target in the wizard's reach as well as close to the landing point; the
      // hit effect below shows either way.
      if (target && wizard->IsTargetInAttackRange()) {
        const mg::Vec3 miss = target->transform().position() - at;
        if (mg::Dot(miss, miss) <= ShotFlight::kHitSquaredDistance)
          target->Damage(static_cast<float>(wizard->monsterData->CurrentDamage()), nullptr, false);
      }
    }
    ShotFlight::Spawn(kHitFx, at, mg::Quat::Identity(), kHitFxScale);
    ShotFlight::Return(*ball);
  });
}

// Replaces the base class's step with nothing; the skill's work is all in SkillRelease.
void WizardGin::StartSkillAttack() {}

void WizardGin::SkillRelease() {
  if (!_target.Get()) _target = FindNearestTarget(kFindTargetDistance, nullptr);
  MonsterBase* target = _target.Get();
  if (!target) return;
  const mg::Vec3 aim = target->transform().position();
  mg::GameObject* meteor = ShotFlight::Spawn(kMeteor, aim, mg::Quat::Identity(), kMeteorScale);
  if (!meteor) return;
  const mg::Vec3 book = _firePointBook ? _firePointBook->position() : ShotFlight::Head(*this);
  meteor->transform().SetPosition(book);
  const mg::Vec3 me = transform().position();
  // The middle point lies 3 units above halfway between the wizard's feet and the target: from (0,
  // 0, 0) to (4, 0, 0) it is (2, 3, 0).
  std::vector<mg::Vec3> path = {book, me + (aim - me) * 0.5f + mg::Vec3::Up() * kMeteorArcHeight, aim};

  mg::Ref<WizardGin> self(this);
  const mg::ObjectHandle handle = meteor->handle();
  // Not speed based, so kMeteorTime is the duration: 0.8 s at any distance.
  mg::DOPath(meteor->transform(), std::move(path), kMeteorTime, mg::PathType::CatmullRom, mg::PathMode::Full3D,
             ShotFlight::kArcResolution)
      .SetLookAt(ShotFlight::kArcLookAhead, mg::Vec3::Back())
      .OnComplete([self, handle, aim] {
        mg::GameObject* meteor = handle.Get();
        if (!meteor) return;
        WizardGin* wizard = self.Get();
        // If the wizard is gone, the radius of 1 just sizes the effect, since nobody is collected
        // to be hit.
        const float radius = wizard ? wizard->monsterData->SkillRange() : 1.0f;
        std::vector<MonsterBase*> hit;
        if (wizard) hit = wizard->GetListMonsterInRadius(aim, radius);
        ShotFlight::Spawn(kMeteorHit, aim + mg::Vec3::Up() * kGroundLift,
                          mg::Quat::AngleAxis(-90.0f, mg::Vec3::Right()), radius);
        // The list stays empty without a wizard, so the loop body runs only if one was found
        // above.
        for (MonsterBase* enemy : hit) {
          const MonsterData& data = *wizard->monsterData;
          if (data.star > 1 && data.buffData) {
            auto burn = std::make_shared<BurningBuff>();
            // Each enemy gets a burn of its own, added before the meteor's damage and based on the
            // plain damage without the skill's factor.
            burn->Init(data.buffData, enemy, static_cast<float>(data.CurrentDamage()), nullptr);
            enemy->AddBuff(burn);
          }
          // The skill's value is a factor: 1.5 with a current damage of 20 deals 30.
          enemy->Damage(data.SkillDamage() * static_cast<float>(data.CurrentDamage()), wizard, true);
        }
        ShotFlight::Return(*meteor);
      });
}
