#pragma once
// A monster form's object template (assets/Prefabs/Monsters/<id>.json): the
// kind of monster behaviour it carries, plus the kind's own template values,
// kept as they stand for the kind's factory to read.
#include <string>
#include <vector>

#include "platform/Json.h"

class MonsterTemplate {
 public:
  std::string kind;  // a monster behaviour class name ("RangeMonster", "Cyclops"...)
  mg::Json data;     // the whole template record

  // Every kind a template may name.
  static const std::vector<std::string>& KnownKinds();
  static bool IsKnownKind(const std::string& kind);
};
