/*
 * Reads the tuning record field by field. Each key must match the spelling used in the JSON file,
 * including "Offilne" and "coint", so renaming a member must not change its key string.
 */
#include "data/GameConfig.h"

#include "data/RecordReader.h"

void GameConfig::Read(RecordReader& r) {
  r.Read("monsterTypeIcons", monsterTypeIcons);
  r.Read("raritySprites", raritySprites);
  r.Read("statsIconSprites", statsIconSprites);
  r.Read("rewardTypeList", rewardTypeList);
  // The optional stays empty when the file has no such reward, and the content loader then skips
  // its checks.
  if (r.Has("firstTimeReward")) {
    RewardConfigScriptable reward;
    r.ReadRecord("firstTimeReward", reward);
    firstTimeReward = std::move(reward);
  }
  r.Read("minOffilneReward", minOffilneReward);
  r.Read("maxOffilneReward", maxOffilneReward);
  r.Read("cointMultipleIndex", cointMultipleIndex);
  r.Read("stepRewardNewHero", stepRewardNewHero);
  r.Read("win_MinLevelProgressMultiIndex", win_MinLevelProgressMultiIndex);
  r.Read("win_MaxLevelProgressMultiIndex", win_MaxLevelProgressMultiIndex);
  r.Read("lose_MinLevelProgressMultiIndex", lose_MinLevelProgressMultiIndex);
  r.Read("lose_MaxLevelProgressMultiIndex", lose_MaxLevelProgressMultiIndex);
  r.Read("random_step_Boss", random_step_Boss);
  r.Read("delayNextSpinMinute", delayNextSpinMinute);
  r.Read("delayNextSpinFreeMinute", delayNextSpinFreeMinute);
  r.Read("maxDailySpinVideo", maxDailySpinVideo);
  r.Read("maxDailySpinFree", maxDailySpinFree);
  r.Read("levelShowSpinOnHome", levelShowSpinOnHome);
  r.Read("battleTimeLimit", battleTimeLimit);
  // Must stay last, after every known key has been read. A new field needs its own read above this
  // line, or files that carry it are rejected.
  r.RejectUnknown();
}
