/*
 * Adds a hit effect to the base strike and implements a stomp that damages everyone in skill
 * range, with a shared chance to stun. ShowTrail drives the weapon trail separately, from clip
 * events.
 */
#include "monsters/Cyclops.h"

#include "battle/Buff.h"
#include "monsters/ShotFlight.h"
#include "platform/Random.h"
#include "platform/Scene.h"
#include "platform/WeaponTrail.h"

void Cyclops::AutoAttackRelease() {
  MonsterBase::AutoAttackRelease();
  if (MonsterBase* target = _target.Get())
    CreateGeneralHitFx(target->transform().position() + mg::Vec3::Up() * kHitFxHeight, 1.0f);
}

// A draw of 0.15 is below 0.2 and stuns everyone hit, provided the data carries a buff; 0.2 itself
// stuns nobody. Without a random source r is 1, so there is no stun.
void Cyclops::SkillRelease() {
  ShotFlight::Spawn(kSkillFx, transform().position() + mg::Vec3::Up() * kSkillFxLift);
  // Drawn even with nobody around, so every cast uses one number.
  const float r = mg::Svc().random ? mg::Svc().random->Value() : 1.0f;
  const MonsterData& data = *monsterData;
  for (MonsterBase* enemy : GetListMonsterInRadius(transform().position(), data.SkillRange())) {
    // The daze lands before the hit, so the hit already finds the enemy dazed.
    if (r < kStunChance && data.buffData) {
      // Each enemy gets a Buff of its own, set up with the cyclops's current damage.
      auto stun = std::make_shared<Buff>();
      stun->Init(data.buffData, enemy, static_cast<float>(data.CurrentDamage()), nullptr);
      enemy->AddBuff(stun);
    }
    enemy->Damage(data.SkillDamage() * static_cast<float>(data.CurrentDamage()), this, true);
    CreateGeneralHitFx(enemy->transform().position() + mg::Vec3::Up() * kHitFxHeight, 1.0f);
  }
}

void Cyclops::ShowTrail(int isShow) {
  if (!_trailFx) return;
  if (isShow == 0) {
    _trailFx->gameObject->SetActive(true);
    _trailFx->Activate();
  } else {
    // The trail's object is not switched off here, only told to fade.
    _trailFx->StopSmoothly(kTrailFadeTime);
  }
}
