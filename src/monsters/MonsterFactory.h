#pragma once
// Maps the kind a monster template names ("RangeMonster", "Cyclops"...) to the
// unit class that plays it, and builds the unit's model: the nodes its clips
// move, its head point, fire point or weapon effects, its agent and animator.
//
// Model layout (node paths below the unit's object):
//   Body                   the torso; idle, walk, hit and death clips move it
//   Body/Head
//   Body/WeaponHand        swung by attack and cast clips
//   Body/WeaponHand/FirePoint     where shooters' projectiles appear
//   Body/WeaponHand/WeaponTrail   melee: the trail, off until a swing shows it
//   Body/OffHand
//   Body/SlashFx           melee: the slash effect, off until a clip shows it
//   HeadNub                the bar's anchor, above the head; never animated
#include <string>

#include "platform/Json.h"

namespace mg {
class GameObject;
}
class MonsterBase;

class MonsterFactory {
 public:
  enum class Family { Ranged, Melee };

  // Adds the kind's model and unit component to `object`, set up from the
  // template's own values. nullptr (with one log line) for a kind no
  // template may name.
  static MonsterBase* AddUnit(mg::GameObject& object, const std::string& kind, const mg::Json& templateData);
  static bool Knows(const std::string& kind);
  // Which family plays the kind until it has a class of its own.
  static Family FamilyOf(const std::string& kind);
};
