#include "app/StateDump.h"

#include "app/ControlPaths.h"
#include "app/GameApp.h"
#include "battle/BattleManager.h"
#include "battle/MonsterBase.h"
#include "battle/TeamManager.h"
#include "board/LevelSpawner.h"
#include "board/MapGridManager.h"
#include "board/TileGrid.h"
#include "data/PlayerManager.h"
#include "platform/Clock.h"
#include "platform/KeyValueStore.h"
#include "platform/Pool.h"
#include "platform/Tween.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"
#include "ui/BasePopup.h"
#include "ui/PopupManager.h"
#include "ui/UIManager.h"

namespace {

const char* StateName(MonsterBase::MonsterState s) {
  switch (s) {
    case MonsterBase::MonsterState::IDLE: return "IDLE";
    case MonsterBase::MonsterState::MOVING: return "MOVING";
    case MonsterBase::MonsterState::ATTACKING: return "ATTACKING";
    case MonsterBase::MonsterState::CASTING: return "CASTING";
    case MonsterBase::MonsterState::DEAD: return "DEAD";
    case MonsterBase::MonsterState::WIN: return "WIN";
    case MonsterBase::MonsterState::LOSE: return "LOSE";
    case MonsterBase::MonsterState::DISABLE: return "DISABLE";
  }
  return "?";
}

mg::Json Unit(MonsterBase* u) {
  if (!u) return nullptr;
  mg::Json j = mg::Json::object();
  j["form"] = u->monsterData ? u->monsterData->id : -1;
  j["hp"] = u->monsterData ? u->monsterData->CurrentHp() : 0;
  j["state"] = StateName(u->state());
  mg::Vec3 p = u->transform().position();
  j["pos"] = {mg::FloatToJson(p.x), mg::FloatToJson(p.y), mg::FloatToJson(p.z)};
  j["buffs"] = mg::Json::array();
  return j;
}

mg::Json StoreValueJson(const mg::StoreValue& v) {
  if (auto* s = std::get_if<std::string>(&v)) return *s;
  if (auto* i = std::get_if<int32_t>(&v)) return *i;
  return mg::FloatToJson(std::get<float>(v));
}

}  // namespace

mg::Json StateDump::Make(GameApp& app) {
  mg::Scene* scene = app.scene();
  mg::Json j = mg::Json::object();
  j["time"] = scene->time();
  j["frame"] = scene->frameCount();
  j["utc"] = scene->services().clock->UtcNow().ToText();

  if (auto* pm = PlayerManager::Instance) {
    j["profile"] = mg::ParseJson(pm->playerData.ToString()).value_or(nullptr);
    j["needToClearData"] = pm->needToClearData;
  } else {
    j["profile"] = nullptr;
    j["needToClearData"] = nullptr;
  }

  mg::Json tiles = mg::Json::array();
  if (auto* grid = MapGridManager::Instance)
    for (TileGrid* t : grid->listTile) tiles.push_back(t->monsterId);
  j["tiles"] = tiles;

  mg::Json teams = mg::Json::array();
  mg::Json battle = mg::Json::object();
  if (auto* bm = BattleManager::Instance) {
    for (TeamManager* team : bm->teamManagers) {
      mg::Json units = mg::Json::array();
      if (team)
        for (auto& ref : team->listUnit) units.push_back(Unit(ref.Get()));
      teams.push_back(units);
    }
    battle["isPlaying"] = bm->isPlaying;
    battle["lastestGameState"] = bm->lastestGameState;
  }
  j["teams"] = teams;
  j["battle"] = battle;

  mg::Json level = mg::Json::array();
  if (auto* ls = LevelSpawner::Instance)
    for (const MonsterInfo& m : ls->currentLevel()) level.push_back(m.ToJson());
  j["level"] = level;

  mg::Json popups = mg::Json::array();
  if (UIManager::Instance && UIManager::Instance->popupManager)
    for (BasePopup* p : UIManager::Instance->popupManager->openPopups())
      popups.push_back({{"type", PopupTypeName(p->type)}});
  j["popups"] = popups;

  mg::Json controls = mg::Json::array();
  mg::Json texts = mg::Json::object();
  auto* es = mg::EventSystem::Current();
  for (auto& [path, go] : ControlPaths::All(*scene)) {
    if (auto* control = go->GetComponent<mg::Selectable>()) {
      if (es && ControlPaths::Visible(go)) {
        auto r = go->GetComponent<mg::RectTransform>()->GetScreenRect();
        if (es->ControlAt({r.x + r.width * 0.5f, r.y + r.height * 0.5f}) == control)
          controls.push_back(path);
      }
    }
    if (auto* text = go->GetComponent<mg::Text>())
      if (ControlPaths::Visible(go)) texts[path] = text->text;
  }
  j["controls"] = controls;
  j["texts"] = texts;

  mg::Json pool = mg::Json::object();
  if (mg::Pool* p = mg::Pool::Find("MyPool"))
    for (auto& [name, counts] : p->AllCounts())
      pool[name] = {{"active", counts.active}, {"free", counts.free}};
  j["pool"] = pool;
  j["tweens"] = scene->tweens().ActiveTweenCount();

  mg::Json store = mg::Json::object();
  for (auto& [key, value] : app.store().All()) store[key] = StoreValueJson(value);
  j["store"] = store;
  return j;
}
