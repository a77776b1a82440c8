/*
 * Deals breath damage around the dragon at once, and meteor damage later, from tween callbacks.
 * SkillRelease draws each meteor's impact point and delay, then starts its fall; the callback
 * finds the enemies near the impact, burns and damages them, and returns the meteor to the pool.
 * The callbacks hold only handles, as dragon or meteor may be gone by then.
 */
#include "monsters/DragonBoss.h"

#include "battle/BurningBuff.h"
#include "monsters/PoisonDiscSample.h"
#include "monsters/ShotFlight.h"
#include "platform/ParticleEffect.h"
#include "platform/Random.h"
#include "platform/Scene.h"
#include "platform/Tween.h"

void DragonBoss::StartAutoAttack() {
  if (!_fireSkillFx) return;
  _fireSkillFx->gameObject->SetActive(true);
  _fireSkillFx->Play();
}

void DragonBoss::AutoAttackRelease() {
  const float damage = static_cast<float>(monsterData->CurrentDamage());
  for (MonsterBase* enemy : GetListMonsterInRadius(transform().position(), kBreathReach)) {
    enemy->Damage(damage, this, true);
    ShotFlight::Spawn(kBreathHitFx, ShotFlight::Head(*enemy), mg::Quat::Identity(), kBreathHitScale);
  }
}

void DragonBoss::SkillRelease() {
  mg::Random* random = mg::Svc().random;
  if (!random) return;
  const mg::Vec3 me = transform().position();
  const mg::Vec3 sky = me + mg::Vec3::Up() * kMeteorHeight;
  mg::Ref<DragonBoss> self(this);
  for (int i = 0; i < kMeteorCount; ++i) {
    // Drawn in this order, so a seed gives the same rain on every build.
    const float ahead = random->Range(kMinAhead, kMaxAhead);
    // The rain lies towards world -z whatever way the dragon faces: at z 10 with 3 ahead the
    // centre is z 7, and impacts fall between z 5 and 9. The point's y holds world z.
    const mg::Vec2 p = PoisonDiscSample::RandomPointInAnnulus(*random, {me.x, me.z - ahead}, 0, kRainRadius);
    const mg::Vec3 impact{p.x, me.y, p.y};
    const float delay = random->Range(kMinDelay, kMaxDelay);

    mg::GameObject* meteor = ShotFlight::Spawn(kMeteor, impact, mg::Quat::Identity(), kMeteorScale);
    // This meteor's draws are already made, so skipping it leaves the later ones where they would
    // have been.
    if (!meteor) continue;
    mg::Transform& t = meteor->transform();
    t.SetPosition(sky);
    const mg::Vec3 heading = mg::Normalized(impact - me);
    // An impact exactly on the dragon gives no heading, and the meteor keeps its rotation.
    if (mg::Dot(heading, heading) > 0) t.SetRotation(mg::Quat::LookRotation(heading));
    const mg::ObjectHandle handle = meteor->handle();
    // With 0.1 to 0.5 s of delay and 0.8 s of fall, meteors land 0.9 to 1.3 s after the cast.
    mg::DOMove(t, impact, kFallTime).SetDelay(delay).OnComplete([self, handle, impact] {
      mg::GameObject* meteor = handle.Get();
      if (!meteor) return;
      DragonBoss* dragon = self.Get();
      // Without the dragon, 1 only sizes the landing effect, since nobody is collected to be hit.
      const float radius = dragon ? dragon->monsterData->SkillRange() : 1.0f;
      std::vector<MonsterBase*> hit;
      if (dragon) hit = dragon->GetListMonsterInRadius(impact, radius);
      ShotFlight::Spawn(kMeteorHit, impact + mg::Vec3::Up() * kGroundLift,
                        mg::Quat::AngleAxis(-90.0f, mg::Vec3::Right()), radius);
      for (MonsterBase* enemy : hit) {
        // The list is filled only when the dragon was found, so inside this loop the pointer is
        // not null.
        const MonsterData& data = *dragon->monsterData;
        if (data.buffData) {
          auto burn = std::make_shared<BurningBuff>();
          burn->Init(data.buffData, enemy, static_cast<float>(data.CurrentDamage()), nullptr);
          enemy->AddBuff(burn);
        }
        enemy->Damage(data.SkillDamage() * static_cast<float>(data.CurrentDamage()), dragon, true);
      }
      ShotFlight::Return(*meteor);
    });
  }
}
