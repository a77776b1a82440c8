/*
 * Moves the elf to a free tile at battle start and deals melee damage that depends on stars and
 * facing. StartBattle claims a tile, starts the fade-out and launches BlinkToTarget, which moves
 * the elf, fades it in and looks for a target. ChooseTile reads _claimedTile from the elves of
 * both teams to keep them apart. _blink holds the routine's id and returns to 0 when the blink
 * ends or the elf dies.
 */
#include "monsters/DarkElf.h"

#include <algorithm>

#include "battle/HealthBarFade.h"
#include "battle/TeamManager.h"
#include "monsters/ShotFlight.h"
#include "platform/NavMeshAgent.h"
#include "platform/Pool.h"
#include "platform/Scene.h"
#include "platform/WeaponTrail.h"

void DarkElf::StartBattle() {
  MonsterBase::StartBattle();
  SetUpWeaponTrail(false);
  const BattleGround::Spot spot = ChooseTile();
  // Claimed before the blink's wait, so an elf that chooses during that time already skips this
  // tile.
  _claimedTile = spot.id;
  if (_claimedTile == -1) return;  // nowhere to go: it fights where it stands

  if (mg::Pool* pool = mg::Pool::Find(kPool); pool && !_blinkFx.empty())
    if (mg::GameObject* puff =
            pool->Instantiate(_blinkFx, transform().position() + mg::Vec3::Up() * kBlinkFxLift, mg::Quat::Identity()))
      scene().Destroy(puff, kBlinkFxLifetime);
  AdjustAlphaOfMesh(0, true, kFadeTime);
  if (HealthBarFade* bar = hpBar()) bar->FadeOut(kFadeTime, nullptr);
  _blink = StartRoutine(BlinkToTarget(spot.position));
}

// With no team or no free tile the result is a default Spot, whose id of -1 StartBattle takes as
// nowhere to go.
BattleGround::Spot DarkElf::ChooseTile() const {
  if (!_teamManager) return {};
  std::vector<int32_t> taken;
  for (TeamManager* team : {_teamManager, _teamManager->otherTeam}) {
    if (!team) continue;
    for (const mg::Ref<MonsterBase>& unit : team->listUnit)
      if (auto* elf = dynamic_cast<DarkElf*>(unit.Get()); elf && elf != this && elf->_claimedTile != -1)
        taken.push_back(elf->_claimedTile);
  }
  auto free = [&](const BattleGround::Spot& spot) {
    return spot.empty && std::find(taken.begin(), taken.end(), spot.id) == taken.end();
  };
  const std::vector<BattleGround::Spot> spots = BattleGround::Spots();
  // The teams search from opposite ends: if spots 3, 5 and 9 are free, in that order, team 1 gets
  // 3 and the other team 9.
  if (_teamManager->teamId == 1) {
    auto it = std::find_if(spots.begin(), spots.end(), free);
    return it == spots.end() ? BattleGround::Spot{} : *it;
  }
  auto it = std::find_if(spots.rbegin(), spots.rend(), free);
  return it == spots.rend() ? BattleGround::Spot{} : *it;
}

// The position is passed by value because the routine resumes after StartBattle's local spot is
// gone.
mg::Routine DarkElf::BlinkToTarget(mg::Vec3 pos) {
  // Slightly longer than the 0.2 s fade-out, so the elf has faded before it moves.
  co_await mg::Wait(kBlinkDelay);
  if (mg::NavMeshAgent* a = agent(); a && a->enabled()) a->Warp(pos);
  transform().SetPosition(pos);
  AdjustAlphaOfMesh(1, true, kFadeTime);
  if (HealthBarFade* bar = hpBar()) bar->FadeIn(kFadeTime);
  FindTarget();
  _blink = 0;
}

bool DarkElf::isBlinking() const { return _blink != 0 && scene().routines().IsRunning(_blink); }

void DarkElf::Dead() {
  MonsterBase::Dead();
  // Otherwise a pending blink would still move the dead elf, fade it in and look for a target.
  if (_blink) StopRoutine(_blink);
  _blink = 0;
}

void DarkElf::StartAutoAttack() {
  MonsterBase::StartAutoAttack();
  SetUpWeaponTrail(true);
}

void DarkElf::EndAutoAttack() {
  MonsterBase::EndAutoAttack();
  SetUpWeaponTrail(false);
}

float DarkElf::StrikeDamage(const MonsterBase& enemy, bool mayBackstab) const {
  const float damage = static_cast<float>(monsterData->CurrentDamage());
  // Compares the two facings, not the positions: 30 degrees apart counts as behind and turns 100
  // damage into 150, while face to face is 180 and stays at 100.
  const bool behind = mg::AngleBetween(transform().forward(), enemy.transform().forward()) < kBehindAngle;
  return mayBackstab && behind ? damage * kBackstabFactor : damage;
}

void DarkElf::AutoAttackRelease() {
  const int32_t star = monsterData->star;
  // From three stars the swing does not depend on _target: each living enemy in range and within
  // 70 degrees of the facing is struck.
  if (star > 2) {
    const mg::Vec3 me = transform().position();
    for (MonsterBase* enemy : AllAliveEnemies()) {
      if (!CheckTargetInRange(enemy) || enemy->monsterData->CurrentHp() <= 0) continue;
      if (mg::AngleBetween(transform().forward(), enemy->transform().position() - me) > kCleaveAngle) continue;
      CreateGeneralHitFx(ShotFlight::Head(*enemy), kHitFxScale);
      enemy->Damage(StrikeDamage(*enemy, true), nullptr, false);
    }
    // Going on would strike the current target a second time.
    return;
  }
  MonsterBase* target = _target.Get();
  // The target may have moved off or run out of health since the swing began, so both are checked
  // again at release.
  if (!target || !IsTargetInAttackRange() || target->monsterData->CurrentHp() <= 0) return;
  CreateGeneralHitFx(ShotFlight::Head(*target), kHitFxScale);
  target->Damage(StrikeDamage(*target, star >= 2), nullptr, false);
}

void DarkElf::SetUpWeaponTrail(bool isActive) {
  for (mg::WeaponTrail* trail : _weaponFx)
    if (trail) trail->Show(isActive, kTrailFadeTime);
}
