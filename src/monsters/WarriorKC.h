#pragma once
// The swordsman: the plain strike, with a small hit flash even when it misses.
#include "battle/MonsterBase.h"

class WarriorKC : public MonsterBase {
 public:
  static constexpr float kHitFxScale = 0.3f;
  void AutoAttackRelease() override;
};
