/*
 * Deals area damage in front of the boss and shows slash effects at points on its model. For both
 * attacks, enemies in a radius are collected first and then filtered by InFront. The basic attack
 * shows its slash at the start and deals damage on release, while ShowSlashFx does both in one
 * event.
 */
#include "monsters/CentaurBoss.h"

#include "data/PlayerManager.h"
#include "monsters/ShotFlight.h"

namespace {
// The angle counts to either side of the facing: 90 accepts the whole front half, 120 an arc of
// 240 degrees.
bool InFront(const MonsterBase& boss, const MonsterBase& enemy, float maxAngle) {
  const mg::Vec3 to = enemy.transform().position() - boss.transform().position();
  return mg::AngleBetween(boss.transform().forward(), to) <= maxAngle;
}
}  // namespace

// Without a bound point the slash appears at the boss's own position and rotation.
void CentaurBoss::SpawnSlash(const mg::Transform* at) {
  const mg::Transform& point = at ? *at : transform();
  mg::GameObject* slash = ShotFlight::Spawn(kSlashFx, point.position(), point.rotation());
  if (slash) slash->transform().localScale = transform().localScale * kSlashScale;
}

void CentaurBoss::StartAutoAttack() { SpawnSlash(_autoAttacklashPos); }

void CentaurBoss::AutoAttackRelease() {
  // The player's progress, whichever side the centaur fights on.
  const float progress =
      PlayerManager::Instance ? static_cast<float>(PlayerManager::Instance->playerData.levelProgress) : 0.0f;
  const MonsterData& data = *monsterData;
  // Progress scales the damage linearly: 50 * 0.02 gives a factor of 1, 100 gives 2. At progress
  // 0, or without a PlayerManager, the damage is 0.
  const float damage = data.SkillDamage() * static_cast<float>(data.CurrentDamage()) * progress * kProgressFactor;
  for (MonsterBase* enemy : GetListMonsterInRadius(transform().position(), kAutoAttackReach)) {
    if (!InFront(*this, *enemy, kAutoAttackAngle)) continue;
    enemy->Damage(damage, this, true);
    CreateGeneralHitFx(enemy->transform().position() + mg::Vec3::Up() * kHitFxHeight, 1.0f);
  }
}

void CentaurBoss::ShowSlashFx(int handNumber) {
  const MonsterData& data = *monsterData;
  for (MonsterBase* enemy : GetListMonsterInRadius(transform().position(), data.SkillRange())) {
    if (!InFront(*this, *enemy, kSkillAngle)) continue;
    enemy->Damage(data.SkillDamage() * static_cast<float>(data.CurrentDamage()), this, true);
    CreateGeneralHitFx(enemy->transform().position() + mg::Vec3::Up() * kHitFxHeight, 1.0f);
  }
  SpawnSlash(handNumber != 0 ? _leftSlashPos : _rightSlashPos);
}
