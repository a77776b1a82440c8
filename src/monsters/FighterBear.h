#pragma once
// The bear: the plain strike; its clips throw a yellow ring from the fist
// that punches.
#include <vector>

#include "battle/MonsterBase.h"

class FighterBear : public MonsterBase {
 public:
  static constexpr const char* kPunchFx = "RoundHitYellow";
  static constexpr float kPunchFxScale = 0.3f;

  std::vector<mg::Transform*> hands;  // parts of the model

  // Clip event: `num` indexes `hands`; a bad index is logged and spawns nothing.
  void SpawnOnHandPunchFx(int num);
};
