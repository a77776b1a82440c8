#pragma once
// One reward entry: coins, a monster form or a chest. A chest carries its
// possible gifts and how many of them it yields.
#include <vector>

#include "data/RewardDetailInfo.h"
#include "platform/Json.h"

class RecordReader;

class RewardConfig {
 public:
  RewardDetailInfo detailInfo;
  std::vector<RewardDetailInfo> gifts;  // a chest's possible gifts, in order
  mg::Int2 giftNumberRange;             // gifts drawn, x <= n < y; (0, 0): every gift

  void Read(RecordReader& r);
  mg::Json ToJson() const;
};
