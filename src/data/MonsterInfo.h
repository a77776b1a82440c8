#pragma once
// One enemy placement: a form on a board tile with its bonus multipliers
// (0 = none, 0.2 = +20 %, -0.3 = -30 %).
#include <cstdint>

#include "platform/Json.h"

class RecordReader;

class MonsterInfo {
 public:
  int32_t monsterId = 0;
  int32_t tileId = 0;
  float hpBonusMulti = 0;
  float defBonusMulti = 0;
  float damageBonusMulti = 0;

  void Read(RecordReader& r);
  mg::Json ToJson() const;
  bool operator==(const MonsterInfo&) const = default;
};
