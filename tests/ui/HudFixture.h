#pragma once
// A small game scene around the HUD: stepped clock, memory store, the real
// content, the configuration and player managers, the pool "MyPool", an
// event system, a camera with its two poses, then BuildHud. No board: the
// HUD must work without one.
#include <optional>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>

#include "data/ConfigManager.h"
#include "data/PlayerManager.h"
#include "platform/Camera.h"
#include "platform/Audio.h"
#include "platform/Clock.h"
#include "platform/KeyValueStore.h"
#include "platform/Log.h"
#include "platform/Pool.h"
#include "platform/Random.h"
#include "platform/Scene.h"
#include "platform/UrlOpener.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "ui/HudBuilder.h"
#include "ui/PopupManager.h"
#include "ui/PopupTemplates.h"
#include "ui/UIManager.h"

class HudFixture : public ::testing::Test {
 protected:
  static constexpr float kStep = 1.0f / 32.0f;  // exact in binary: times add up without drift

  // Runs before the scene is built: a test may fill the store first.
  virtual void BeforeScene() {}

  void SetUp() override {
    mg::Log::SetStderr(false);
    BeforeScene();
    mg::Services s;
    s.clock = &clock_;
    s.store = &store_;
    s.random = &random_;
    s.audio = &audio_;
    s.urls = &urls_;
    s.assetsDir = MERGELING_ASSETS_DIR;
    s.restart = [this](std::function<void()> between) {
      ++restarts_;
      betweenScenes_ = std::move(between);
    };
    scene_ = std::make_unique<mg::Scene>(s);
    sceneCurrent_.emplace(*scene_);
    mg::Scene& scene = *scene_;
    events_ = scene.CreateObject("EventSystem")->AddComponent<mg::EventSystem>();
    config_ = scene.CreateObject("ConfigManager")->AddComponent<ConfigManager>();
    ASSERT_FALSE(config_->monsterConfigs.empty()) << "the content did not load: " << mg::Log::LastLine();
    player_ = scene.CreateObject("PlayerManager")->AddComponent<PlayerManager>();
    scene.CreateObject("MyPool")->AddComponent<mg::Pool>("MyPool");
    std::string error;
    ASSERT_TRUE(RegisterPopupTemplates(scene, &error)) << error;

    home_ = Pose("CamPosHome", {0, 12, -12}, {0, 0, 0});
    battle_ = Pose("CamPosBattle", {0, 14, -10}, {0, 0, 1});
    mg::GameObject* camObject = scene.CreateObject("Main Camera");
    camObject->transform().localPosition = {0, 20, -20};
    cam_ = camObject->AddComponent<mg::Camera>();

    hud_ = BuildHud(scene, cam_, home_, battle_);
    ui_ = UIManager::Instance;
    ASSERT_NE(ui_, nullptr);
    Tick();  // first frame: the HUD's Start
  }

  void TearDown() override {
    scene_.reset();
    mg::Log::SetStderr(true);
  }

  mg::Transform* Pose(const char* name, mg::Vec3 pos, mg::Vec3 look) {
    mg::GameObject* go = scene_->CreateObject(name);
    go->transform().localPosition = pos;
    go->transform().localRotation = mg::Quat::LookRotation(look - pos);
    return &go->transform();
  }

  void Tick() { scene_->Tick(); }
  void Run(float seconds) {
    for (int i = 0, n = static_cast<int>(std::lround(seconds / kStep)); i < n; ++i) Tick();
  }

  // A HUD object by name, anywhere under the HUD but outside popups.
  mg::GameObject* Hud(const std::string& name) const { return FindUnder(hud_->transform(), name); }
  static mg::GameObject* FindUnder(const mg::Transform& t, const std::string& name) {
    for (mg::Transform* c : t.children()) {
      if (c->gameObject->name == name) return c->gameObject;
      if (mg::GameObject* found = FindUnder(*c, name)) return found;
    }
    return nullptr;
  }
  static mg::Vec2 ScreenCentre(const mg::GameObject* go) {
    return mg::RectTransform::ScreenRectOf(go->transform()).center();
  }

  // A press and release at a screen point, one frame each.
  void Tap(mg::Vec2 screen) {
    scene_->input().PointerDown(screen);
    Tick();
    scene_->input().PointerUp(screen);
    Tick();
  }
  void Tap(const std::string& hudControl) {
    mg::GameObject* go = Hud(hudControl);
    ASSERT_NE(go, nullptr) << hudControl;
    Tap(ScreenCentre(go));
  }

  PlayerData& profile() { return player_->playerData; }

  mg::SteppedClock clock_{kStep};
  mg::MemoryStore store_;
  mg::Random random_{7};
  mg::SilentAudio audio_;
  mg::RecordingUrlOpener urls_;
  std::unique_ptr<mg::Scene> scene_;
  std::optional<mg::Scene::MakeCurrent> sceneCurrent_;  // ends before the scene does
  mg::EventSystem* events_ = nullptr;
  ConfigManager* config_ = nullptr;
  PlayerManager* player_ = nullptr;
  mg::Transform* home_ = nullptr;
  mg::Transform* battle_ = nullptr;
  mg::Camera* cam_ = nullptr;
  mg::GameObject* hud_ = nullptr;
  UIManager* ui_ = nullptr;
  int restarts_ = 0;                    // restarts the scene asked for
  std::function<void()> betweenScenes_;  // what the last one runs between scenes
};
