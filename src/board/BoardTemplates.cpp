/*
 * Registers the recipes from which the scene and the pool later build the board's objects. The
 * functions stored here run at instantiation, long after registration, and create their objects
 * inactive so that the caller can finish them first. Scene templates come first and need no pool;
 * the pooled effects follow when the pool is found.
 */
#include "board/BoardTemplates.h"

#include <string>

#include "board/PooledFxTimer.h"
#include "board/TileGrid.h"
#include "data/GameContent.h"
#include "monsters/BattleFxTemplates.h"
#include "monsters/MonsterFactory.h"
#include "platform/Log.h"
#include "platform/Physics.h"
#include "platform/Pool.h"

namespace {

void RegisterMonster(mg::Scene& scene, int32_t formId, const MonsterTemplate* tmpl) {
  const std::string kind = tmpl ? tmpl->kind : std::string();
  const mg::Json data = tmpl ? tmpl->data : mg::Json::object();
  // The form id, kind and data are captured by value because the function outlives this call and
  // must not lean on the content's template record.
  scene.templates().Register(GameContent::MonsterTemplatePath(formId), [formId, kind, data](mg::Scene& s) {
    // Inactive while the unit is added, so it wakes only once the board has
    // initialised and placed it.
    mg::GameObject* go = s.CreateObject("Monster_" + std::to_string(formId), nullptr, false);
    MonsterFactory::AddUnit(*go, kind, data);
    return go;
  });
}

}  // namespace

void RegisterBoardTemplates(mg::Scene& scene, const GameContent& content) {
  for (const auto& [id, config] : content.monsterConfigs) {
    auto it = content.monsterTemplates.find(id);
    if (it == content.monsterTemplates.end())
      mg::Log::Error("monster form " + std::to_string(id) + " has no template " +
                     GameContent::MonsterTemplatePath(id) + "; it plays as a plain unit");
    RegisterMonster(scene, id, it == content.monsterTemplates.end() ? nullptr : &it->second);
  }

  scene.templates().Register(BoardTemplates::kTile, [](mg::Scene& s) {
    mg::GameObject* go = s.CreateObject("Tile", nullptr, false);
    go->layer = mg::Layers::kGround;
    go->AddComponent<TileGrid>();
    auto* box = go->AddComponent<mg::BoxCollider>();
    box->size = {BoardTemplates::kTileColliderSide, 1.0f, BoardTemplates::kTileColliderSide};
    // Half the box's height down, so it spans y -1 to 0 and its top face passes through the tile's
    // origin.
    box->center = {0, -0.5f, 0};
    return go;
  });

  mg::Pool* pool = mg::Pool::Find(BoardTemplates::kPool);
  // Without the pool the battle effects below are not registered either, while the monster and
  // tile templates above already are.
  if (!pool) {
    mg::Log::Error(std::string("board: no pool \"") + BoardTemplates::kPool + "\"; the spawn effect cannot be shown");
    return;
  }
  pool->RegisterTemplate(BoardTemplates::kSpawnFx, [](mg::Scene& s) {
    mg::GameObject* go = s.CreateObject(BoardTemplates::kSpawnFx, nullptr, false);
    go->AddComponent<PooledFxTimer>(BoardTemplates::kPool, BoardTemplates::kSpawnFxLifetime);
    return go;
  });
  BattleFxTemplates::Register(*pool, content);
}
