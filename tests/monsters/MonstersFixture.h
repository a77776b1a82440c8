#pragma once
// A small battle scene on the real content: the data managers, the pool with
// every battle template, the monster templates as the game registers them,
// the battle controller and its two teams. Units are made from their forms
// and stood where a test wants them; nothing fights until a test says so.
//
// The clock steps by 1/64 s (exact in binary).
#include <optional>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "battle/BattleManager.h"
#include "battle/MonsterBase.h"
#include "battle/TeamManager.h"
#include "board/BoardMonsters.h"
#include "board/BoardTemplates.h"
#include "data/ConfigManager.h"
#include "data/GameContent.h"
#include "data/PlayerManager.h"
#include "monsters/MonsterFactory.h"
#include "platform/Camera.h"
#include "platform/Clock.h"
#include "platform/KeyValueStore.h"
#include "platform/Log.h"
#include "platform/Pool.h"
#include "platform/Random.h"
#include "platform/Scene.h"

class MonstersFixture : public ::testing::Test {
 public:
  static constexpr float kStep = 1.0f / 64.0f;
  // Forms of the content used by the tests.
  static constexpr int32_t kArcShooter = 0;       // RangeMonster, arched shots
  // The succubus's values (straight, 8 units/s) on the plain shooting family:
  // no shipped form flies the family's straight shot.
  static constexpr int32_t kStraightShooter = 2;
  static constexpr int32_t kStriker = 15;         // MeleeMonster

 protected:
  static const GameContent& Content() {
    static const GameContent content = [] {
      std::string error;
      auto loaded = GameContent::Load(MERGELING_ASSETS_DIR, &error);
      if (!loaded) ADD_FAILURE() << error;
      return loaded ? *loaded : GameContent{};
    }();
    return content;
  }

  void SetUp() override {
    mg::Log::SetStderr(false);
    mg::Services s;
    s.clock = &clock_;
    s.store = &store_;
    s.random = &random_;
    s.assetsDir = MERGELING_ASSETS_DIR;
    scene_ = std::make_unique<mg::Scene>(s);
    sceneCurrent_.emplace(*scene_);
    scene_->CreateObject("ConfigManager")->AddComponent<ConfigManager>(&Content());
    scene_->CreateObject("PlayerManager")->AddComponent<PlayerManager>();
    pool_ = scene_->CreateObject("MyPool")->AddComponent<mg::Pool>("MyPool");
    RegisterBoardTemplates(*scene_, Content());
    const mg::Json straight = Content().monsterTemplates.at(kStraightShooter).data;
    scene_->templates().Register(GameContent::MonsterTemplatePath(kStraightShooter), [straight](mg::Scene& s) {
      mg::GameObject* go = s.CreateObject("Monster_" + std::to_string(kStraightShooter), nullptr, false);
      MonsterFactory::AddUnit(*go, "RangeMonster", straight);
      return go;
    });

    mg::GameObject* camObject = scene_->CreateObject("Main Camera");
    camObject->transform().localPosition = {0, 14, -10.5f};
    camObject->transform().localRotation = mg::Quat::LookRotation(mg::Vec3{0, -14, 10.9f});
    scene_->SetMainCamera(camObject->AddComponent<mg::Camera>());

    mg::GameObject* battle = scene_->CreateObject("BattleManager");
    battle_ = battle->AddComponent<BattleManager>();
    for (int32_t id : {0, 1}) {
      teams_[id] = scene_->CreateObject("Team" + std::to_string(id), &battle->transform())->AddComponent<TeamManager>();
      teams_[id]->teamId = id;
    }
    teams_[0]->otherTeam = teams_[1];
    teams_[1]->otherTeam = teams_[0];
    battle_->teamManagers = {teams_[0], teams_[1]};
    Frame();
  }

  void TearDown() override {
    scene_.reset();
    mg::Log::SetStderr(true);
  }

  // A unit of the form at `pos`, listed in its team, switched off as the
  // board leaves it.
  template <class T = MonsterBase>
  T* Add(int32_t form, int32_t team, mg::Vec3 pos) {
    mg::GameObject* go = BoardMonsters::Create(form, pos, team);
    EXPECT_NE(go, nullptr) << "form " << form;
    if (!go) return nullptr;
    go->SetActive(true);
    auto* unit = go->GetComponent<T>();
    EXPECT_NE(unit, nullptr) << "form " << form << " is not of the expected class";
    teams_[team]->listUnit.push_back(unit);
    return unit;
  }

  // Hits count from here on; the units stay off, so only the operations a
  // test calls run.
  void Fight() { battle_->isPlaying = true; }

  void Frame(int n = 1) {
    for (int i = 0; i < n; ++i) scene_->Tick();
  }
  void Run(float seconds) { Frame(static_cast<int>(std::lround(seconds / kStep))); }

  mg::Pool::Counts Counts(const std::string& name) const { return pool_->CountsOf(name); }
  int32_t Hp(const MonsterBase* unit) const { return unit->monsterData->CurrentHp(); }

  // The active spawned objects of a template, as roots of the scene.
  std::vector<mg::GameObject*> Spawned(const std::string& name) const {
    std::vector<mg::GameObject*> out;
    for (mg::GameObject* root : scene_->Roots())
      if (root->name == name && root->activeSelf() && pool_->IsSpawned(root)) out.push_back(root);
    return out;
  }

  mg::SteppedClock clock_{kStep};
  mg::MemoryStore store_;
  mg::Random random_{11};
  std::unique_ptr<mg::Scene> scene_;
  std::optional<mg::Scene::MakeCurrent> sceneCurrent_;  // ends before the scene does
  mg::Pool* pool_ = nullptr;
  BattleManager* battle_ = nullptr;
  TeamManager* teams_[2] = {nullptr, nullptr};
};

inline bool Near(mg::Vec3 a, mg::Vec3 b, float eps = 1e-3f) { return mg::Length(a - b) <= eps; }
