#pragma once
// The stone guardian: the plain strike and nothing more.
#include "battle/MonsterBase.h"

class GuardianK : public MonsterBase {
 public:
  void EndAutoAttack() override;
};
