/*
 * Fills one enemy level from its record: the enemy team, then both reward lists.
 */
#include "data/LevelScriptable.h"

#include "data/RecordReader.h"

void LevelScriptable::Read(RecordReader& r) {
  r.ReadList("monstersInfo", monstersInfo);
  r.ReadList("winRewardsConfigs", winRewardsConfigs);
  r.ReadList("loseRewardsConfigs", loseRewardsConfigs);
  r.RejectUnknown();
}
