#pragma once
// What one reward entry or chest gift pays. A value: copied, never shared.
#include <cstdint>

#include "data/RewardType.h"
#include "platform/Json.h"

class RecordReader;

class RewardDetailInfo {
 public:
  RewardType type = RewardType::COIN;
  int64_t amount = 0;     // coins for COIN; the number shown for every kind
  float rate = 0;         // draw weight of a chest gift, a fraction of 1
  int32_t monsterId = 0;  // the form of a MONSTER reward

  void Read(RecordReader& r);
  mg::Json ToJson() const;
  bool operator==(const RewardDetailInfo&) const = default;
};
