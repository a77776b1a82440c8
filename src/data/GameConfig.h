#pragma once
// The global tuning record (assets/GameConfig.json). Sprites are names the
// renderer draws.
#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "data/RewardConfigScriptable.h"

class RecordReader;

class GameConfig {
 public:
  std::map<int32_t, std::string> monsterTypeIcons;  // per monster `type`
  std::map<int32_t, std::string> raritySprites;     // card background per rarity
  std::map<int32_t, std::string> statsIconSprites;  // per StatsEnum
  std::map<int32_t, std::string> rewardTypeList;    // per RewardType
  std::optional<RewardConfigScriptable> firstTimeReward;
  int64_t minOffilneReward = 0;  // minutes away before anything is earned
  int64_t maxOffilneReward = 0;  // minutes away beyond which nothing more is earned
  float cointMultipleIndex = 0;
  int32_t stepRewardNewHero = 4;
  int32_t win_MinLevelProgressMultiIndex = 100;
  int32_t win_MaxLevelProgressMultiIndex = 150;
  int32_t lose_MinLevelProgressMultiIndex = 30;
  int32_t lose_MaxLevelProgressMultiIndex = 50;
  int32_t random_step_Boss = 3;
  int32_t delayNextSpinMinute = 0;      // minutes for one video spin to come back
  int32_t delayNextSpinFreeMinute = 0;  // minutes from a free spin to the next
  int32_t maxDailySpinVideo = 0;
  int32_t maxDailySpinFree = 0;
  int32_t levelShowSpinOnHome = 7;
  float battleTimeLimit = 180.0f;  // seconds of fighting before the player's team is judged fallen

  void Read(RecordReader& r);
};
