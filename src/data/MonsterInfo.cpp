/*
 * Reads one enemy placement from a record and writes it back under the same five member names, so
 * a name changed in Read has to change in ToJson too.
 */
#include "data/MonsterInfo.h"

#include "data/RecordReader.h"

void MonsterInfo::Read(RecordReader& r) {
  r.Read("monsterId", monsterId);
  r.Read("tileId", tileId);
  r.Read("hpBonusMulti", hpBonusMulti);
  r.Read("defBonusMulti", defBonusMulti);
  r.Read("damageBonusMulti", damageBonusMulti);
  r.RejectUnknown();
}

mg::Json MonsterInfo::ToJson() const {
  mg::Json j = mg::Json::object();
  j["monsterId"] = monsterId;
  j["tileId"] = tileId;
  j["hpBonusMulti"] = mg::FloatToJson(hpBonusMulti);
  j["defBonusMulti"] = mg::FloatToJson(defBonusMulti);
  j["damageBonusMulti"] = mg::FloatToJson(damageBonusMulti);
  return j;
}
