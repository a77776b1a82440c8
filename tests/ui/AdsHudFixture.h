#pragma once
// The HUD scene with the advertising manager on the local test ad network,
// its first video loaded; frames step the network as the app does.
#include <cmath>
#include <string>

#include "HudFixture.h"
#include "app/TestAdNetwork.h"
#include "services/AdsManager.h"
#include "ui/BasePopup.h"

class AdsHudFixture : public HudFixture {
 protected:
  void SetUp() override {
    HudFixture::SetUp();
    scene_->services().ads = &net_;
    ads_ = scene_->CreateObject("AdsManager")->AddComponent<AdsManager>();
    Play(1.25f);  // the first video loads in 1 s
    ASSERT_TRUE(ads_->IsVideoLoaded());
  }
  void TearDown() override {
    net_.DropScene();
    HudFixture::TearDown();
  }
  void Play(float seconds) {
    for (int i = 0, n = static_cast<int>(std::lround(seconds / kStep)); i < n; ++i) {
      net_.Poll(kStep);
      Tick();
    }
  }
  BasePopup* OpenOf(PopupType type) const {
    for (BasePopup* p : ui_->popupManager->openPopups())
      if (p->type == type) return p;
    return nullptr;
  }
  mg::DateTime Now() { return clock_.UtcNow(); }
  void MoveClock(double minutes) { clock_.AdvanceUtc(minutes * 60.0); }
  int64_t coins() { return profile().coin; }

  TestAdNetwork net_;
  AdsManager* ads_ = nullptr;
};
