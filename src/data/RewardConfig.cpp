#include "data/RewardConfig.h"

#include "data/RecordReader.h"

void RewardConfig::Read(RecordReader& r) {
  r.ReadRecord("detailInfo", detailInfo);
  r.ReadList("gifts", gifts);
  r.Read("giftNumberRange", giftNumberRange);
  r.RejectUnknown();
}

mg::Json RewardConfig::ToJson() const {
  mg::Json j = mg::Json::object();
  j["detailInfo"] = detailInfo.ToJson();
  mg::Json list = mg::Json::array();
  for (const auto& g : gifts) list.push_back(g.ToJson());
  j["gifts"] = std::move(list);
  j["giftNumberRange"] = mg::ToJson(giftNumberRange);
  return j;
}
