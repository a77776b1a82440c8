/*
 * Reads a list of reward entries; strict readers refuse other members.
 */
#include "data/RewardConfigScriptable.h"

#include "data/RecordReader.h"

void RewardConfigScriptable::Read(RecordReader& r) {
  r.ReadList("listReward", listReward);
  r.RejectUnknown();
}
