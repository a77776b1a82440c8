/*
 * Fills one monster form from its record, with the skill as a nested record.
 */
#include "data/MonsterScriptable.h"

#include "data/RecordReader.h"

void MonsterScriptable::Read(RecordReader& r) {
  // An id or a merge target left out would silently mean form 0.
  r.Require("id");
  r.Require("nextFormId");
  r.Read("id", id);
  r.Read("isBoss", isBoss);
  r.Read("nextFormId", nextFormId);
  r.Read("avatar", avatar);
  r.Read("scaleAmount", scaleAmount);
  r.Read("type", type);
  r.Read("rarity", rarity);
  r.Read("starNumber", starNumber);
  r.Read("name", name);
  r.Read("cost", cost);
  // MonsterData does not use this value: a type 1 form with one star and no bonus gets 20 + 2 = 22
  // health whatever hp says.
  r.Read("hp", hp);
  r.Read("def", def);
  r.Read("damage", damage);
  r.Read("movementSpeed", movementSpeed);
  r.Read("attackSpeed", attackSpeed);
  r.Read("delayAttackTime", delayAttackTime);
  r.Read("attackRange", attackRange);
  r.Read("autoAttackTime", autoAttackTime);
  r.ReadRecord("skillInfo", skillInfo);
  r.RejectUnknown();
}
