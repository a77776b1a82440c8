/*
 * Reads one effect's parameters by key, then has the reader reject any other key.
 */
#include "data/BuffData.h"

#include "data/RecordReader.h"

void BuffData::Read(RecordReader& r) {
  r.Read("aliveTime", aliveTime);
  r.Read("intervalTime", intervalTime);
  r.Read("amount", amount);
  r.ReadEnum("type", type, kLastBuffType);
  r.RejectUnknown();
}
