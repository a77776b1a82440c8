/*
 * Builds the full picture of the running game as one JSON object, by reading the scene, the
 * singleton managers and the key-value store. Make fills the object section by section and leaves
 * some sections to the other dump classes; the helpers above it turn a unit, its health bar or a
 * stored value into JSON. A manager that doesn't exist leaves its section null or empty, so the
 * keys set here are present either way. The order matters in one place: `popups` must be in the
 * object before ShellDump adds to its entries.
 */
#include "app/StateDump.h"

#include "app/ControlPaths.h"
#include "app/GameApp.h"
#include "app/DailyRewardsDump.h"
#include "app/RewardsDump.h"
#include "app/RosterDump.h"
#include "app/ShellDump.h"
#include "battle/BattleManager.h"
#include "battle/HealthBarFade.h"
#include "battle/IBuff.h"
#include "battle/MonsterBase.h"
#include "platform/Animator.h"
#include "platform/NavMeshAgent.h"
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

// The names are part of the dump's format, so scripts that compare them depend on the spelling.
// There is no default case, which lets a compiler that checks enum switches point out a state
// added without a name; such a value would print as "?".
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

const char* BuffName(BuffType t) {
  switch (t) {
    case BuffType::NONE: return "NONE";
    case BuffType::POISON: return "POISON";
    case BuffType::BURNING: return "BURNING";
    case BuffType::STUN: return "STUN";
    case BuffType::TAUNT: return "TAUNT";
    case BuffType::SILENCE: return "SILENCE";
    case BuffType::AS: return "AS";
    case BuffType::MS: return "MS";
    case BuffType::FREEZE: return "FREEZE";
    case BuffType::DAMAGE_COUNTER: return "DAMAGE_COUNTER";
    case BuffType::DEF: return "DEF";
    case BuffType::DAMAGE: return "DAMAGE";
  }
  return "?";
}

mg::Json Vec(mg::Vec3 p) { return {mg::FloatToJson(p.x), mg::FloatToJson(p.y), mg::FloatToJson(p.z)}; }

// A unit without a bar gives null, so a reader must test for that before looking at the members.
mg::Json BarJson(const HealthBarFade* bar) {
  if (!bar) return nullptr;
  mg::Vec2 sp = bar->screenPosition();
  return {{"hp", bar->Health()},
          {"health", mg::FloatToJson(bar->healthValue())},
          {"skill", mg::FloatToJson(bar->skillValue())},
          {"alpha", mg::FloatToJson(bar->alpha())},
          {"scale", mg::FloatToJson(bar->scale())},
          {"screen", {mg::FloatToJson(sp.x), mg::FloatToJson(sp.y)}}};
}

// [team, index in listUnit] of a unit, or null.
mg::Json UnitAddress(const MonsterBase* u) {
  if (!u || !BattleManager::Instance) return nullptr;
  // Units are compared by address. The third unit of the second team gives [1, 2]; a unit that is
  // in neither list gives null.
  for (int t = 0; t < 2; ++t) {
    TeamManager* team = BattleManager::Instance->teamManagers[t];
    if (!team) continue;
    for (size_t i = 0; i < team->listUnit.size(); ++i)
      if (team->listUnit[i].Get() == u) return {t, i};
  }
  return nullptr;
}

// The player tile or enemy tile a unit was placed on, or -1.
int TileOf(const MonsterBase* u) {
  if (!MapGridManager::Instance) return -1;
  // The -1 test comes first, so a tile marked empty is passed over without asking for its monster.
  // The first match wins, and the result is the tile's own id, not its place in listTile.
  for (TileGrid* t : MapGridManager::Instance->listTile)
    if (t->monsterId != -1 && t->LiveMonster() == u->gameObject) return t->id;
  return -1;
}

// A null unit gives null instead of being left out. That keeps the places in a dumped team equal
// to those in listUnit, which the [team, index] pairs from UnitAddress refer to.
mg::Json Unit(MonsterBase* u) {
  if (!u) return nullptr;
  mg::Json j = mg::Json::object();
  // A unit may have no data yet still be dumped: its form is then -1 and the numbers taken from
  // the data are 0. A 0 in `hp` therefore doesn't prove that the unit has died; `form` tells the
  // two cases apart.
  const MonsterData* d = u->monsterData.get();
  j["form"] = d ? d->id : -1;
  j["kind"] = u->kind;
  j["tile"] = TileOf(u);
  j["hp"] = d ? d->CurrentHp() : 0;
  j["maxHp"] = d ? d->baseHP : 0;
  j["damage"] = d ? d->CurrentDamage() : 0;
  j["as"] = d ? mg::FloatToJson(d->CurrentAS()) : mg::Json(0);
  j["ms"] = d ? mg::FloatToJson(d->CurrentMS()) : mg::Json(0);
  j["state"] = StateName(u->state());
  j["pos"] = Vec(u->transform().position());
  j["opacity"] = RosterDump::Opacity(*u);
  j["target"] = UnitAddress(u->target());
  j["cooldown"] = d ? mg::FloatToJson(d->CurrentCooldown()) : mg::Json(0);
  j["skillCooldown"] = d ? mg::FloatToJson(d->SkillCooldown()) : mg::Json(0);
  j["attackCharge"] = d ? mg::FloatToJson(d->CurrentCooldownNormalAttack()) : mg::Json(0);
  j["delayAttackTime"] = d ? mg::FloatToJson(d->delayAttackTime) : mg::Json(0);
  // Two parallel arrays: buffTimes[i] belongs to buffs[i], so both must be filled in the same
  // pass.
  mg::Json buffs = mg::Json::array(), times = mg::Json::array();
  for (auto& b : u->buffs()) {
    buffs.push_back(BuffName(b->GetBuffType()));
    times.push_back(mg::FloatToJson(b->GetBuffTime()));
  }
  j["buffs"] = buffs;
  j["buffTimes"] = times;
  if (mg::Animator* a = u->animator())
    j["anim"] = {{"state", a->stateName()}, {"time", mg::FloatToJson(a->clipTime())}};
  else
    j["anim"] = nullptr;
  if (mg::NavMeshAgent* a = u->agent())
    j["agent"] = {{"stopped", a->isStopped}, {"dest", Vec(a->destination())}};
  else
    j["agent"] = nullptr;
  j["bar"] = BarJson(u->hpBar());
  return j;
}

// Keeps the stored type, so the integer 1 and the text "1" stay different in the dump. The float
// is taken last without a test: a further type added to the variant would make std::get throw
// here.
mg::Json StoreValueJson(const mg::StoreValue& v) {
  if (auto* s = std::get_if<std::string>(&v)) return *s;
  if (auto* i = std::get_if<int32_t>(&v)) return *i;
  return mg::FloatToJson(std::get<float>(v));
}

}  // namespace

// Needs a scene that has started, as the scene and its clock are used without a null check.
mg::Json StateDump::Make(GameApp& app) {
  mg::Scene* scene = app.scene();
  mg::Json j = mg::Json::object();
  j["time"] = scene->time();
  j["frame"] = scene->frameCount();
  j["utc"] = scene->services().clock->UtcNow().ToText();

  if (auto* pm = PlayerManager::Instance) {
    // The profile's text is parsed again so that it nests as an object and not as one long quoted
    // string. Text that doesn't parse gives null.
    j["profile"] = mg::ParseJson(pm->playerData.ToString()).value_or(nullptr);
    j["needToClearData"] = pm->needToClearData;
  } else {
    j["profile"] = nullptr;
    j["needToClearData"] = nullptr;
  }

  // Holds the monsterId of each tile in listTile order. A unit's `tile` is the tile's id instead,
  // so the two agree as an index only where id and position match.
  mg::Json tiles = mg::Json::array();
  if (auto* grid = MapGridManager::Instance)
    for (TileGrid* t : grid->listTile) tiles.push_back(t->monsterId);
  j["tiles"] = tiles;

  mg::Json teams = mg::Json::array();
  mg::Json battle = mg::Json::object();
  if (auto* bm = BattleManager::Instance) {
    // A missing team still adds an empty array, so the second team stays at index 1. With no
    // battle manager at all, `teams` is an empty array and `battle` an empty object.
    for (TeamManager* team : bm->teamManagers) {
      mg::Json units = mg::Json::array();
      if (team)
        for (auto& ref : team->listUnit) units.push_back(Unit(ref.Get()));
      teams.push_back(units);
    }
    battle["isPlaying"] = bm->isPlaying;
    battle["lastestGameState"] = bm->lastestGameState;
    battle["elapsed"] = bm->elapsed();
    // An undecided battle is written as null, so a script can wait for `result` to become
    // non-null.
    switch (bm->result()) {
      case BattleManager::BattleResult::NONE: battle["result"] = nullptr; break;
      case BattleManager::BattleResult::WIN: battle["result"] = "win"; break;
      case BattleManager::BattleResult::LOSE: battle["result"] = "lose"; break;
    }
    switch (bm->endReason()) {
      case BattleManager::EndReason::NONE: battle["endReason"] = nullptr; break;
      case BattleManager::EndReason::LAST_DEATH: battle["endReason"] = "last_death"; break;
      case BattleManager::EndReason::EMPTY_TEAM: battle["endReason"] = "empty_team"; break;
      case BattleManager::EndReason::TIME_LIMIT: battle["endReason"] = "time_limit"; break;
    }
    battle["resultsShown"] = bm->resultsShown();
  }
  j["teams"] = teams;
  j["battle"] = battle;
  RosterDump::AddPool(j);

  mg::Json level = mg::Json::array();
  if (auto* ls = LevelSpawner::Instance)
    for (const MonsterInfo& m : ls->currentLevel()) level.push_back(m.ToJson());
  j["level"] = level;

  mg::Json popups = mg::Json::array();
  if (UIManager::Instance && UIManager::Instance->popupManager)
    for (BasePopup* p : UIManager::Instance->popupManager->openPopups())
    {
      // One entry is added for each open popup, with none skipped, because ShellDump::AddTo later
      // matches entries to popups by index.
      mg::Json entry = {{"type", PopupTypeName(p->type)}};
      RewardsDump::AddPopupDetails(*p, entry);
      DailyRewardsDump::AddPopupDetails(*p, entry);
      popups.push_back(std::move(entry));
    }
  j["popups"] = popups;
  j["ads"] = RewardsDump::Ads(app);
  j["ledger"] = RewardsDump::Ledger();
  j["luckySpin"] = DailyRewardsDump::LuckySpin();

  mg::Json controls = mg::Json::array();
  mg::Json texts = mg::Json::object();
  auto* es = mg::EventSystem::Current();
  for (auto& [path, go] : ControlPaths::All(*scene)) {
    if (auto* control = go->GetComponent<mg::Selectable>()) {
      if (es && ControlPaths::Visible(go)) {
        auto r = go->GetComponent<mg::RectTransform>()->GetScreenRect();
        // A control is listed only if a press at its centre would reach it. A rectangle at (100,
        // 40) sized 200 x 60 is tested at (200, 70); if a popup's backdrop answers there, the
        // control is left out though it is visible. Each visible selectable needs a RectTransform,
        // which is used unchecked.
        if (es->ControlAt({r.x + r.width * 0.5f, r.y + r.height * 0.5f}) == control)
          controls.push_back(path);
      }
    }
    // Texts need only be visible, with no test of what lies over them, so a label under an overlay
    // can still be listed.
    if (auto* text = go->GetComponent<mg::Text>())
      if (ControlPaths::Visible(go)) texts[path] = text->text;
  }
  j["controls"] = controls;
  j["texts"] = texts;

  mg::Json pool = mg::Json::object();
  // The pool is found by name; if none has this name, `pool` is an empty object.
  if (mg::Pool* p = mg::Pool::Find("MyPool"))
    for (auto& [name, counts] : p->AllCounts())
      pool[name] = {{"active", counts.active}, {"free", counts.free}};
  j["pool"] = pool;
  j["tweens"] = scene->tweens().ActiveTweenCount();

  mg::Json store = mg::Json::object();
  for (auto& [key, value] : app.store().All()) store[key] = StoreValueJson(value);
  j["store"] = store;
  // Must stay after `popups` is set above: ShellDump writes into those entries and passes over the
  // popups if the member is absent.
  ShellDump::AddTo(app, j);
  return j;
}
