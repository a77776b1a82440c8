#pragma once
// A result screen shown but not yet claimed, kept in the profile so that a
// game killed on it offers the same result again at the next start.
#include <cstdint>
#include <vector>

#include "data/RewardConfig.h"
#include "platform/Json.h"

class RecordReader;

class PendingResult {
 public:
  int64_t offerId = 0;      // 0: nothing is pending
  int32_t resultState = 0;  // 0 a win, 1 a loss
  std::vector<RewardConfig> rewards;

  bool pending() const { return offerId > 0; }
  mg::Json ToJson() const;
  void Read(RecordReader& r);
};
