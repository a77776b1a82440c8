/*
 * Gathers the battle pool's contents and a unit's opacity as JSON values for the dump. AddPool
 * writes into the caller's object, while Opacity returns a value.
 */
#include "app/RosterDump.h"

#include "battle/MonsterBase.h"
#include "platform/Pool.h"
#include "platform/Renderer.h"

namespace RosterDump {

void AddPool(mg::Json& dump) {
  mg::Json effects = mg::Json::array();
  mg::Json spawns = mg::Json::object();
  // Without a pool both keys are still written below, as an empty array and an empty object.
  if (mg::Pool* pool = mg::Pool::Find(MonsterBase::kPool)) {
    for (const auto& [name, go] : pool->ActiveObjects()) {
      const mg::Vec3 p = go->transform().position();
      effects.push_back({{"template", name},
                         {"pos", {mg::FloatToJson(p.x), mg::FloatToJson(p.y), mg::FloatToJson(p.z)}}});
    }
    for (const auto& [name, count] : pool->SpawnTotals()) spawns[name] = count;
  }
  dump["effects"] = effects;
  dump["spawns"] = spawns;
}

mg::Json Opacity(const MonsterBase& unit) {
  std::vector<mg::Renderer*> renderers;
  unit.gameObject->GetComponentsInChildren<mg::Renderer>(renderers, true);
  // The first renderer found stands for the whole unit.
  return mg::FloatToJson(renderers.empty() ? 1.0f : renderers.front()->GetFloat(mg::Renderer::kOpacity));
}

}  // namespace RosterDump
