/*
 * Turns the list of enemy placements into JSON text and back, keeping its order and refusing text
 * that does not match exactly.
 */
#include "board/DataLevelToSave.h"

#include "data/RecordReader.h"

std::string DataLevelToSave::ToString() const {
  mg::Json list = mg::Json::array();
  for (const MonsterInfo& m : data) list.push_back(m.ToJson());
  mg::Json j = mg::Json::object();
  j["data"] = std::move(list);
  return j.dump();
}

std::optional<DataLevelToSave> DataLevelToSave::FromString(const std::string& text, std::string* problem) {
  std::string reason;
  auto json = mg::ParseJson(text, &reason);
  // Text can parse and still be a bare list or number, in which case the parser leaves no reason
  // to report.
  if (json && !json->is_object()) reason = "not a JSON object";
  if (!json || !json->is_object()) {
    if (problem) *problem = reason;
    return std::nullopt;
  }
  // We wrote it ourselves, so anything unexpected means it was damaged.
  RecordReader reader(*json, RecordReader::Mode::Strict);
  DataLevelToSave level;
  reader.Require("data");
  reader.ReadList("data", level.data);
  reader.RejectUnknown();
  // Checked once after the reads; on a fault the partly filled level is dropped, so callers get a
  // whole list or nothing.
  if (!reader.ok()) {
    if (problem) *problem = reader.problem();
    return std::nullopt;
  }
  return level;
}
