#pragma once
// Maps the kind a monster template names ("RangeMonster", "Cyclops"...) to the
// unit class that plays it.
#include <string>

#include "platform/Json.h"

namespace mg {
class GameObject;
}
class MonsterBase;

class MonsterFactory {
 public:
  // Adds the kind's unit component to `object`, set up from the template's own
  // values. nullptr (with one log line) for a kind no template may name.
  static MonsterBase* AddUnit(mg::GameObject& object, const std::string& kind, const mg::Json& templateData);
  static bool Knows(const std::string& kind);
};
