#pragma once
// A small battle scene for unit tests: a stepped clock (1/32 s, exact in
// binary), the profile on a memory store, the shared pool with the real bars
// and plain stand-ins for the effect templates, the battle controller and
// two teams.
// Units are built from a few numbers; `Fight()` starts them as the battle
// flow does, without the flow's own end-of-battle rules.
#include <optional>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "battle/BattleManager.h"
#include "battle/BattleUiTemplates.h"
#include "battle/Buff.h"
#include "battle/BurningBuff.h"
#include "battle/MonsterBase.h"
#include "battle/TeamManager.h"
#include "data/MonsterScriptable.h"
#include "data/PlayerManager.h"
#include "platform/Animator.h"
#include "platform/AnimatorController.h"
#include "platform/Clock.h"
#include "platform/KeyValueStore.h"
#include "platform/Log.h"
#include "platform/NavMeshAgent.h"
#include "platform/Pool.h"
#include "platform/Renderer.h"
#include "platform/Scene.h"

// Records the attack operations the clips call, and opens the protected
// queries to the tests.
class ProbeUnit : public MonsterBase {
 public:
  std::vector<double> releases;  // real time of each AutoAttackRelease
  int endSkills = 0;

  void AutoAttackRelease() override {
    releases.push_back(mg::Svc().clock->RealtimeSinceStartup());
    MonsterBase::AutoAttackRelease();
  }
  void EndSkillAttack() override {
    ++endSkills;
    MonsterBase::EndSkillAttack();
  }

  using MonsterBase::CreateGeneralHitFx;
  using MonsterBase::FindLowestHpTarget;
  using MonsterBase::FindNearestTarget;
  using MonsterBase::FindTarget;
  using MonsterBase::GetDistanceToTarget;
  using MonsterBase::GetListAllyInRadius;
  using MonsterBase::GetListMonsterInRadius;
  using MonsterBase::SetAttackSpeed;
  void SetTarget(MonsterBase* t) { _target = t; }
};

class UnitFixture : public ::testing::Test {
 protected:
  static constexpr float kStep = 1.0f / 32.0f;
  static constexpr float kHeadHeight = 1.25f;  // of the "HeadNub" child

  struct UnitStats {
    mg::Vec3 pos;
    float range = 1.0f;       // attack range
    float ms = 0.0f;          // 0: stands still
    float as = 1.0f;          // attack speed
    float delay = 1.0f;       // delay between attacks (at speed 1)
    float autoAttack = 0.5f;  // length of one attack at speed 1
    float cooldown = 0.0f;    // skill cooldown; 0: no skill
    float cast = 1.0f;        // skill cast time
    bool nonTarget = false;
    bool boss = false;
    int32_t stars = 1;
    float scale = 1.0f;
    bool animated = true;  // with the test controller
  };

  // Attack: StartAutoAttack at 0, the hit at 0.125, EndAutoAttack at 0.25.
  // Cast: StartSkillAttack at 0, SkillRelease at 0.25, EndSkillAttack at 0.5.
  static constexpr const char* kController = R"({
    "parameters": [
      {"name": "IsMoving", "type": "bool"}, {"name": "Attacking", "type": "bool"},
      {"name": "Casting", "type": "bool"}, {"name": "Dead", "type": "bool"},
      {"name": "IsStun", "type": "bool"}, {"name": "Win", "type": "bool"},
      {"name": "Lose", "type": "bool"}, {"name": "AttackSpeed", "type": "float", "default": 1},
      {"name": "Damage", "type": "trigger"}],
    "clips": [
      {"name": "Idle", "length": 1, "loop": true},
      {"name": "Attack", "length": 0.25, "speed": "AttackSpeed", "events": [
        {"time": 0, "function": "StartAutoAttack"}, {"time": 0.125, "function": "AutoAttackRelease"},
        {"time": 0.25, "function": "EndAutoAttack"}]},
      {"name": "Cast", "length": 0.5, "events": [
        {"time": 0, "function": "StartSkillAttack"}, {"time": 0.25, "function": "SkillRelease"},
        {"time": 0.5, "function": "EndSkillAttack"}]},
      {"name": "Hit", "length": 0.25}],
    "states": [
      {"name": "Idle", "clip": "Idle"},
      {"name": "Attack", "clip": "Attack", "when": "Attacking", "priority": 10},
      {"name": "Cast", "clip": "Cast", "when": "Casting", "priority": 20},
      {"name": "Hit", "clip": "Hit", "when": "Damage", "priority": 1}]})";

  static std::shared_ptr<const mg::AnimatorController> Controller() {
    static const auto controller = [] {
      static mg::AnimationEventRegistry events;
      events.Bind<MonsterBase>("StartAutoAttack", &MonsterBase::StartAutoAttack);
      events.Bind<MonsterBase>("AutoAttackRelease", &MonsterBase::AutoAttackRelease);
      events.Bind<MonsterBase>("EndAutoAttack", &MonsterBase::EndAutoAttack);
      events.Bind<MonsterBase>("StartSkillAttack", &MonsterBase::StartSkillAttack);
      events.Bind<MonsterBase>("SkillRelease", &MonsterBase::SkillRelease);
      events.Bind<MonsterBase>("EndSkillAttack", &MonsterBase::EndSkillAttack);
      std::string error;
      auto c = mg::AnimatorController::Parse(kController, "unit_test.json", events, {}, &error);
      if (!c) ADD_FAILURE() << error;
      return c;
    }();
    return controller;
  }

  // Effect templates the unit spawns; plain objects here.
  static std::vector<std::string> EffectTemplates() {
    return {"2_BuffFx", "3_BuffFx", "8_BuffFx", "10_BuffFx", MonsterBase::kHealFx, MonsterBase::kSmokeExplosion,
            MonsterBase::kGeneralHitFx};
  }

  void SetUp() override {
    mg::Log::SetStderr(false);
    mg::Services s;
    s.clock = &clock_;
    s.store = &store_;
    scene_ = std::make_unique<mg::Scene>(s);
    sceneCurrent_.emplace(*scene_);
    scene_->CreateObject("PlayerManager")->AddComponent<PlayerManager>();
    pool_ = scene_->CreateObject("MyPool")->AddComponent<mg::Pool>(MonsterBase::kPool);
    for (const std::string& name : EffectTemplates())
      pool_->RegisterTemplate(name, [name](mg::Scene& sc) { return sc.CreateObject(name, nullptr, false); });
    BattleUiTemplates::Register(*pool_);  // the real bars
    mg::GameObject* battle = scene_->CreateObject("BattleManager");
    battle_ = battle->AddComponent<BattleManager>();
    for (int32_t id : {0, 1}) {
      teams_[id] = scene_->CreateObject("Team", &battle->transform())->AddComponent<TeamManager>();
      teams_[id]->teamId = id;
    }
    teams_[0]->otherTeam = teams_[1];
    teams_[1]->otherTeam = teams_[0];
    battle_->teamManagers = {teams_[0], teams_[1]};
  }

  void TearDown() override {
    scene_.reset();
    mg::Log::SetStderr(true);
  }

  // A unit as the board leaves it: initialised, switched off, listed.
  ProbeUnit* Add(int32_t team, const UnitStats& stats) {
    MonsterScriptable config;
    config.isBoss = stats.boss;
    config.starNumber = stats.stars;
    config.movementSpeed = stats.ms;
    config.attackSpeed = stats.as;
    config.delayAttackTime = stats.delay;
    config.attackRange = stats.range;
    config.autoAttackTime = stats.autoAttack;
    config.skillInfo.cooldown = stats.cooldown;
    config.skillInfo.castTime = stats.cast;
    config.skillInfo.isNonTarget = stats.nonTarget;

    mg::GameObject* go = scene_->CreateObject("Unit" + std::to_string(teams_[team]->listUnit.size()), nullptr, false);
    go->transform().localPosition = stats.pos;
    go->transform().localScale = mg::Vec3::One() * stats.scale;
    scene_->CreateObject("HeadNub", &go->transform())->transform().localPosition = {0, kHeadHeight, 0};
    mg::GameObject* body = scene_->CreateObject("Body", &go->transform());
    body->AddComponent<mg::Renderer>();
    scene_->CreateObject("Blade", &body->transform(), false)->AddComponent<mg::Renderer>();
    if (stats.animated) go->AddComponent<mg::Animator>()->SetController(Controller());
    go->AddComponent<mg::NavMeshAgent>();
    auto* unit = go->AddComponent<ProbeUnit>();
    unit->Init(std::make_unique<MonsterData>(config, 0, 0, 0), teams_[team]);
    unit->SetEnabled(false);
    go->SetActive(true);
    teams_[team]->listUnit.push_back(unit);
    return unit;
  }

  // The battle begins: every listed unit wakes and starts.
  void Fight() {
    battle_->isPlaying = true;
    for (TeamManager* team : teams_)
      for (auto& ref : team->listUnit)
        if (MonsterBase* u = ref.Get()) {
          u->SetEnabled(true);
          u->StartBattle();
        }
  }

  void Frame(int n = 1) {
    for (int i = 0; i < n; ++i) scene_->Tick();
  }
  void Run(float seconds) { Frame(static_cast<int>(seconds / kStep + 0.5f)); }
  double Now() const { return clock_.RealtimeSinceStartup(); }

  // An effect as the casters make it: no source unless given.
  std::shared_ptr<Buff> MakeBuff(MonsterBase* carrier, BuffType type, float aliveTime, float amount = 0,
                                 float interval = 1, float optional = 0, MonsterBase* source = nullptr) {
    auto buff = type == BuffType::BURNING ? std::make_shared<BurningBuff>() : std::make_shared<Buff>();
    buff->Init(std::make_shared<BuffData>(aliveTime, type, interval, amount), carrier, optional, source);
    return buff;
  }
  static std::vector<BuffType> Types(const MonsterBase* u) {
    std::vector<BuffType> out;
    for (const auto& b : u->buffs()) out.push_back(b->GetBuffType());
    return out;
  }

  mg::SteppedClock clock_{kStep};
  mg::MemoryStore store_;
  std::unique_ptr<mg::Scene> scene_;
  std::optional<mg::Scene::MakeCurrent> sceneCurrent_;  // ends before the scene does
  mg::Pool* pool_ = nullptr;
  BattleManager* battle_ = nullptr;
  TeamManager* teams_[2] = {nullptr, nullptr};
};
