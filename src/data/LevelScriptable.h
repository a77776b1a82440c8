#pragma once
// One hand-made enemy level, as authored in assets/LevelConfigs.
#include <vector>

#include "data/MonsterInfo.h"
#include "data/RewardConfig.h"

class RecordReader;

class LevelScriptable {
 public:
  std::vector<MonsterInfo> monstersInfo;  // the enemy team
  std::vector<RewardConfig> winRewardsConfigs;
  std::vector<RewardConfig> loseRewardsConfigs;

  void Read(RecordReader& r);
};
