#pragma once
// The dump's view of the battle's looks: the pooled effects out now, how often
// each template was spawned, and how visible a unit is.
#include "platform/Json.h"

class MonsterBase;

namespace RosterDump {

// Adds "effects" ([{"template","pos"}] of the battle pool's active objects)
// and "spawns" ({template: count}).
void AddPool(mg::Json& dump);
// The opacity of the unit's first mesh (1 without one).
mg::Json Opacity(const MonsterBase& unit);

}  // namespace RosterDump
