#pragma once
// The battle's pooled templates: hit and impact effects, status visuals,
// projectiles and beams. Effects end their own life a little after each
// spawn and go back to the pool; projectiles are given back by the flight
// that ends them, and carry a long timer only as a safety net.
#include <string>
#include <vector>

#include "platform/ui/Color.h"

namespace mg {
class Pool;
}
class GameContent;

namespace BattleFxTemplates {

enum class Role { Effect, StatusVisual, Projectile, Beam };

struct Entry {
  const char* name;
  Role role;
  float lifetime;  // seconds of game time; 0: ended by whoever spawned it
  mg::Color tint = mg::Color::White();  // the kind's colour for its effect
};

// Every template, in registration order.
const std::vector<Entry>& All();
bool Has(const std::string& name);

// Registers every template in the pool, then checks that each pooled name a
// monster template carries is one of them (one log line per name that is not).
void Register(mg::Pool& pool, const GameContent& content);

}  // namespace BattleFxTemplates
