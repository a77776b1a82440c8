#pragma once
// The kinds of status effect; stored as integers in content files.
#include <cstdint>

enum class BuffType : int32_t {
  NONE = 0,
  POISON = 1,
  BURNING = 2,
  STUN = 3,
  TAUNT = 4,
  SILENCE = 5,
  AS = 6,
  MS = 7,
  FREEZE = 8,
  DAMAGE_COUNTER = 9,
  DEF = 10,
  DAMAGE = 11,
};

constexpr int32_t kLastBuffType = static_cast<int32_t>(BuffType::DAMAGE);
