#pragma once
// A game scene with the real content and everything the board needs: the data
// managers, the pool, a camera looking down on the board, the grid, the home
// stage, the level source, the battle teams and the drag controller. With
// `hud` it also gets a small HUD: the popup layer with the real popup
// templates, a collection button and a card template in the pool.
//
// The clock steps by 1/32 s (exact in binary); the store and the generator
// outlive Restart(), as they outlive a restart of the game.
#include <optional>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "battle/BattleManager.h"
#include "battle/MonsterBase.h"
#include "battle/TeamManager.h"
#include "board/BoardTemplates.h"
#include "board/HomeManager.h"
#include "board/LevelSpawner.h"
#include "board/MapGridManager.h"
#include "board/MonsterSelectBoardController.h"
#include "board/TileGrid.h"
#include "data/ConfigManager.h"
#include "data/GameContent.h"
#include "data/PlayerManager.h"
#include "data/StringConstant.h"
#include "platform/Camera.h"
#include "platform/Clock.h"
#include "platform/KeyValueStore.h"
#include "platform/Log.h"
#include "platform/Pool.h"
#include "platform/Random.h"
#include "platform/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "ui/MonsterCardInfo.h"
#include "ui/PopupManager.h"
#include "ui/PopupTemplates.h"
#include "ui/UIManager.h"

class BoardFixture : public ::testing::Test {
 protected:
  static constexpr float kStep = 1.0f / 32.0f;
  static constexpr float kSpacing = 1.3f;

  static const GameContent& Content() {
    static const GameContent content = [] {
      std::string error;
      auto loaded = GameContent::Load(MERGELING_ASSETS_DIR, &error);
      if (!loaded) ADD_FAILURE() << error;
      // These boards start empty on purpose: no first-time reward popup over them.
      if (loaded) loaded->gameConfig.firstTimeReward.reset();
      return loaded ? *loaded : GameContent{};
    }();
    return content;
  }

  void SetUp() override { mg::Log::SetStderr(false); }
  void TearDown() override {
    scene_.reset();
    mg::Log::SetStderr(true);
  }

  // Builds the scene on the fixture's store and runs its first frame (the
  // board is built and the desk loaded).
  void Build(bool hud = false) {
    hud_ = hud;
    mg::Services s;
    s.clock = &clock_;
    s.store = &store_;
    s.random = &random_;
    s.assetsDir = MERGELING_ASSETS_DIR;
    scene_ = std::make_unique<mg::Scene>(s);
    sceneCurrent_.emplace(*scene_);
    mg::Scene& scene = *scene_;

    scene.CreateObject("ConfigManager")->AddComponent<ConfigManager>(&Content());
    scene.CreateObject("PlayerManager")->AddComponent<PlayerManager>();
    pool_ = scene.CreateObject("MyPool")->AddComponent<mg::Pool>("MyPool");
    RegisterBoardTemplates(scene, Content());

    // Above the player's side, looking over the whole board.
    mg::GameObject* camObject = scene.CreateObject("Main Camera");
    const mg::Vec3 camPos{0, 14, -10.5f};
    camObject->transform().localPosition = camPos;
    camObject->transform().localRotation = mg::Quat::LookRotation(mg::Vec3{0, 0, 0.4f} - camPos);
    cam_ = camObject->AddComponent<mg::Camera>();
    scene_->SetMainCamera(cam_);

    if (hud) BuildHud(scene);

    mg::GameObject* board = scene.CreateObject("MapGridManager");
    grid_ = board->AddComponent<MapGridManager>();
    grid_->_mapSize = {5, 8};
    grid_->_space = {kSpacing, kSpacing};
    grid_->_origin = {-2.0f * kSpacing, 0.0f, -3.5f * kSpacing};
    grid_->playerGridTransform = &scene.CreateObject("PlayerGrid", &board->transform())->transform();

    home_ = scene.CreateObject("HomeManager")->AddComponent<HomeManager>();
    spawner_ = scene.CreateObject("LevelSpawner")->AddComponent<LevelSpawner>();
    mg::GameObject* battleObject = scene.CreateObject("BattleManager");
    battle_ = battleObject->AddComponent<BattleManager>();
    team0_ = scene.CreateObject("Team0", &battleObject->transform())->AddComponent<TeamManager>();
    team1_ = scene.CreateObject("Team1", &battleObject->transform())->AddComponent<TeamManager>();
    team0_->teamId = 0;
    team1_->teamId = 1;
    team0_->otherTeam = team1_;
    team1_->otherTeam = team0_;
    battle_->teamManagers = {team0_, team1_};
    controller_ = scene.CreateObject("MonsterSelectBoardController")->AddComponent<MonsterSelectBoardController>();
    Frame();
  }

  // The game closed and started again on the same store.
  void Restart() {
    scene_.reset();
    Build(hud_);
  }

  void Frame(int n = 1) {
    for (int i = 0; i < n; ++i) scene_->Tick();
  }
  void Run(float seconds) { Frame(static_cast<int>(std::lround(seconds / kStep))); }

  PlayerData& Profile() { return PlayerManager::Instance->playerData; }
  // Puts the desk into the saved profile and lays it out, as a desk reload does.
  void SetDesk(const std::vector<mg::Int2>& desk) {
    Profile().monsterOnDesk = desk;
    for (const mg::Int2& e : desk) Profile().AddToMonsterCollection(e.x);
    PlayerManager::Instance->SavePlayerData();
    home_->LoadPlayerMonster();
    Run(0.5f);  // the pop-ins finish
  }
  // The profile as the store holds it now.
  PlayerData StoredProfile() const {
    auto json = mg::ParseJson(store_.GetString(StringConstant::key_PlayerData, ""));
    return json ? PlayerData::FromJson(*json) : PlayerData{};
  }
  const MonsterScriptable& Config(int32_t form) const { return Content().monsterConfigs.at(form); }

  TileGrid* Tile(int32_t id) const { return grid_->listTile.at(static_cast<size_t>(id)); }
  mg::Vec3 TilePos(int32_t id) const { return Tile(id)->transform().position(); }
  mg::Vec2 Screen(mg::Vec3 world) const {
    mg::Vec3 p = cam_->WorldToScreenPoint(world);
    return {p.x, p.y};
  }
  mg::Vec2 TileScreen(int32_t id) const { return Screen(TilePos(id)); }
  // Beside the board, left of tile 0: on no tile.
  mg::Vec2 OffBoard() const { return Screen(TilePos(0) - mg::Vec3(kSpacing * 2.5f, 0, 0)); }

  // A press at `from`, a few moves, a release at `to`: one frame each.
  void Drag(mg::Vec2 from, mg::Vec2 to) {
    scene_->input().PointerDown(from);
    Frame();
    for (int i = 1; i <= 4; ++i) {
      scene_->input().PointerMove(from + (to - from) * (static_cast<float>(i) / 4.0f));
      Frame();
    }
    scene_->input().PointerUp(to);
    Frame();
  }

  // Seeds the generator with the first seed whose sequence passes `check`,
  // so a test can ask for the draws it needs ("the first integer draw is -2").
  void SeedWhere(const std::function<bool(mg::Random&)>& check) {
    for (uint64_t seed = 1; seed < 200000; ++seed) {
      mg::Random probe(seed);
      if (check(probe)) {
        random_.Seed(seed);
        return;
      }
    }
    FAIL() << "no seed gives the draws asked for";
  }

  std::vector<mg::GameObject*> LiveMonsters() const {
    std::vector<mg::GameObject*> out;
    for (mg::GameObject* root : scene_->Roots())
      if (!root->destroyPending() && root->GetComponent<MonsterBase>()) out.push_back(root);
    return out;
  }

  mg::SteppedClock clock_{kStep};
  mg::MemoryStore store_;
  mg::Random random_{7};
  std::unique_ptr<mg::Scene> scene_;
  std::optional<mg::Scene::MakeCurrent> sceneCurrent_;  // ends before the scene does
  bool hud_ = false;

  mg::Pool* pool_ = nullptr;
  mg::Camera* cam_ = nullptr;
  MapGridManager* grid_ = nullptr;
  HomeManager* home_ = nullptr;
  LevelSpawner* spawner_ = nullptr;
  BattleManager* battle_ = nullptr;
  TeamManager* team0_ = nullptr;
  TeamManager* team1_ = nullptr;
  MonsterSelectBoardController* controller_ = nullptr;
  UIManager* ui_ = nullptr;
  PopupManager* popups_ = nullptr;
  mg::RectTransform* collectionButton_ = nullptr;

 private:
  void BuildHud(mg::Scene& scene) {
    std::string error;
    EXPECT_TRUE(RegisterPopupTemplates(scene, &error)) << error;
    mg::GameObject* root = scene.CreateObject("HUD", nullptr, false);
    root->AddComponent<mg::Canvas>();
    auto* rect = root->AddComponent<mg::RectTransform>();
    rect->StretchOverParent();
    ui_ = root->AddComponent<UIManager>();
    popups_ = root->AddComponent<PopupManager>();
    ui_->mainCam = cam_;
    ui_->canvas = &root->transform();
    ui_->popupManager = popups_;
    mg::GameObject* button = scene.CreateObject("_cardCollectionButton", &root->transform());
    collectionButton_ = button->AddComponent<mg::RectTransform>();
    collectionButton_->anchorMin = collectionButton_->anchorMax = {0, 1};
    collectionButton_->anchoredPosition = {120, -300};
    ui_->_cardCollectionButton = button;
    root->SetActive(true);

    pool_->RegisterTemplate("MonsterCard", [](mg::Scene& s) {
      mg::GameObject* go = s.CreateObject("MonsterCard", nullptr, false);
      go->AddComponent<mg::RectTransform>()->sizeDelta = {240, 320};
      auto* card = go->AddComponent<MonsterCardInfo>();
      card->_backgroundImg = go->AddComponent<mg::Image>();
      return go;
    });
  }
};
