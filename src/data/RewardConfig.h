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

  // The gifts this chest yields when opened, as new copies: every gift in
  // order for (0, 0), else x <= n < y independent draws by rate through the
  // scene's random generator (with replacement). A draw that falls in no
  // range (v = 1.0 against rates summing to exactly 1, or rates short of 1)
  // takes the last gift of positive rate; a list with none yields nothing
  // for that slot and logs an error.
  std::vector<RewardDetailInfo> GetRewards() const;

  // The gift a unit value v selects: the one whose range [sum before it, that
  // sum + its rate) holds v, summed in single precision in list order; past
  // every range, the last gift of positive rate; -1 when none has one.
  static int32_t GiftIndexFor(const std::vector<RewardDetailInfo>& gifts, float v);
};
