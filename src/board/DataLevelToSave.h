#pragma once
// The stored enemy level: {"data": [placement, ...]} in placement order.
#include <optional>
#include <string>
#include <vector>

#include "data/MonsterInfo.h"

class DataLevelToSave {
 public:
  std::vector<MonsterInfo> data;

  std::string ToString() const;
  // The stored record, or nothing with the reason in `problem`.
  static std::optional<DataLevelToSave> FromString(const std::string& text, std::string* problem);
};
