/*
 * Fills a skill from a record by field name, the buff as a nested record; RejectUnknown comes
 * last, after every known field has been asked for.
 */
#include "data/SkillInfo.h"

#include "data/RecordReader.h"

void SkillInfo::Read(RecordReader& r) {
  r.Read("icon", icon);
  r.Read("name", name);
  r.Read("description", description);
  r.Read("isNonTarget", isNonTarget);
  r.Read("castTime", castTime);
  r.Read("skillRange", skillRange);
  r.Read("skillDamage", skillDamage);
  r.Read("cooldown", cooldown);
  r.ReadRecord("buff", buff);
  r.RejectUnknown();
}
