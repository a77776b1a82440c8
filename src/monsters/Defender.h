#pragma once
// The defender: the plain strike, with a large hit flash even when it misses.
#include "battle/MonsterBase.h"

class Defender : public MonsterBase {
 public:
  static constexpr float kHitFxScale = 1.0f;
  void AutoAttackRelease() override;
};
