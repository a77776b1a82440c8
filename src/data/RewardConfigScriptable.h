#pragma once
// A list of reward entries kept as one content record (the first-time reward).
#include <vector>

#include "data/RewardConfig.h"

class RecordReader;

class RewardConfigScriptable {
 public:
  std::vector<RewardConfig> listReward;

  void Read(RecordReader& r);
};
