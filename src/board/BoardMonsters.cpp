/*
 * Looks up form records, the profile and the teams through the global managers, giving nullptr (or
 * -1 for a form) when a manager or record is absent, so callers test the result instead of the
 * managers. Create builds on these lookups: it instantiates the form's template, dresses it,
 * places it and hands the unit its stats and team.
 */
#include "board/BoardMonsters.h"

#include <memory>
#include <string>

#include "battle/BattleManager.h"
#include "battle/MonsterBase.h"
#include "battle/TeamManager.h"
#include "board/BoardVisuals.h"
#include "data/ConfigManager.h"
#include "data/GameContent.h"
#include "data/MonsterData.h"
#include "data/PlayerManager.h"
#include "platform/Log.h"
#include "platform/Scene.h"

namespace BoardMonsters {

const MonsterScriptable* Config(int32_t formId) {
  if (!ConfigManager::Instance) return nullptr;
  const auto& configs = ConfigManager::Instance->monsterConfigs;
  auto it = configs.find(formId);
  return it == configs.end() ? nullptr : &it->second;
}

int32_t NextForm(int32_t formId) {
  const MonsterScriptable* config = Config(formId);
  // The next form needs a record of its own too; otherwise a merge could yield an id that Create
  // refuses.
  if (!config || config->nextFormId == -1 || !Config(config->nextFormId)) return -1;
  return config->nextFormId;
}

PlayerData* Profile() { return PlayerManager::Instance ? &PlayerManager::Instance->playerData : nullptr; }

void SaveProfile() {
  if (PlayerManager::Instance) PlayerManager::Instance->SavePlayerData();
}

TeamManager* Team(int32_t teamId) {
  // The range is tested before the cast: -1 as a size_t would become a huge index.
  if (!BattleManager::Instance || teamId < 0 || teamId > 1) return nullptr;
  return BattleManager::Instance->teamManagers[static_cast<size_t>(teamId)];
}

mg::GameObject* Create(int32_t formId, mg::Vec3 position, int32_t teamId, float hpBonus, float defBonus,
                       float damageBonus) {
  const MonsterScriptable* config = Config(formId);
  if (!config) {
    mg::Log::Error("board: monster form " + std::to_string(formId) + " has no record");
    return nullptr;
  }
  mg::Scene* scene = mg::Scene::Current();
  mg::GameObject* go = scene ? scene->templates().Instantiate(GameContent::MonsterTemplatePath(formId)) : nullptr;
  if (!go) return nullptr;
  BoardVisuals::DressMonster(*go, formId, config->starNumber);  // before Init, which gathers the renderers
  go->transform().SetPosition(position);
  if (auto* unit = go->GetComponent<MonsterBase>()) {
    unit->Init(std::make_unique<MonsterData>(*config, hpBonus, defBonus, damageBonus), Team(teamId));
    unit->SetEnabled(false);
  }
  return go;
}

}  // namespace BoardMonsters
