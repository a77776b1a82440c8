/*
 * Writes a result to JSON and reads it back under the same three names; each reward is converted
 * by its own ToJson.
 */
#include "data/PendingResult.h"

#include "data/RecordReader.h"

mg::Json PendingResult::ToJson() const {
  mg::Json j = mg::Json::object();
  j["offerId"] = offerId;
  j["resultState"] = resultState;
  mg::Json list = mg::Json::array();
  for (const RewardConfig& r : rewards) list.push_back(r.ToJson());
  j["rewards"] = std::move(list);
  return j;
}

void PendingResult::Read(RecordReader& r) {
  r.Read("offerId", offerId);
  r.Read("resultState", resultState);
  r.ReadList("rewards", rewards);
  r.RejectUnknown();
}
