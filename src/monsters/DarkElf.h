#pragma once
// The dark elf: at battle start it vanishes in smoke and reappears a moment
// later on an empty tile (the enemy's the lowest, the player's the highest),
// then strikes with two blades: from two stars harder from behind, from
// three stars every enemy in front of it.
//
// No blink writes a tile's monsterId, so elves look at the tiles the other
// elves on the field have already claimed and skip them.
#include <string>

#include "battle/BattleGround.h"
#include "battle/MonsterBase.h"
#include "platform/Routine.h"

namespace mg {
class WeaponTrail;
}

class DarkElf : public MonsterBase {
 public:
  static constexpr float kBlinkDelay = 0.21f;
  static constexpr float kFadeTime = 0.2f;
  static constexpr float kBlinkFxLift = 0.2f;
  static constexpr float kBlinkFxLifetime = 1.0f;
  static constexpr float kTrailFadeTime = 0.2f;
  static constexpr float kHitFxScale = 0.3f;
  static constexpr float kCleaveAngle = 70.0f;   // degrees either side of its facing
  static constexpr float kBehindAngle = 80.0f;   // both facing within this: from behind
  static constexpr float kBackstabFactor = 1.5f;

  std::string _blinkFx;  // effect template, copied (not pooled)
  mg::WeaponTrail* _weaponFx[2] = {nullptr, nullptr};

  void StartBattle() override;
  void Dead() override;
  void StartAutoAttack() override;
  void AutoAttackRelease() override;
  void EndAutoAttack() override;

  // The id of the tile this elf blinks to this battle, or -1.
  int32_t claimedTile() const { return _claimedTile; }
  bool isBlinking() const;

 private:
  void SetUpWeaponTrail(bool isActive);
  // The tile to blink to (id -1: none).
  BattleGround::Spot ChooseTile() const;
  mg::Routine BlinkToTarget(mg::Vec3 pos);
  float StrikeDamage(const MonsterBase& enemy, bool mayBackstab) const;

  int32_t _claimedTile = -1;
  mg::RoutineId _blink = 0;
};
