/*
 * Reads and writes one reward under the same four member names, which must stay in step; the type
 * travels as its integer.
 */
#include "data/RewardDetailInfo.h"

#include "data/RecordReader.h"

void RewardDetailInfo::Read(RecordReader& r) {
  r.ReadEnum("type", type, kLastRewardType);
  r.Read("amount", amount);
  r.Read("rate", rate);
  r.Read("monsterId", monsterId);
  r.RejectUnknown();
}

mg::Json RewardDetailInfo::ToJson() const {
  mg::Json j = mg::Json::object();
  j["type"] = static_cast<int32_t>(type);
  j["amount"] = amount;
  j["rate"] = mg::FloatToJson(rate);
  j["monsterId"] = monsterId;
  return j;
}
