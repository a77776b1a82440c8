/*
 * Drives the HUD through its own operations and through simulated taps, then checks texts, scales,
 * fades, camera poses, popups and the saved profile. Each test starts from the fresh scene of
 * HudFixture, sets up the profile, calls ui_ or taps a control by name, and runs frames of 1/32 s
 * so that animations can advance. The order matters: a value read before the frames have run shows
 * the start of an animation, and a control has to be shown and uncovered before a tap can reach
 * it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "ui/BasePopup.h"
#include "ui/HudFixture.h"
#include "ui/SoundManager.h"
#include "ui/NoticePopup.h"
#include "ui/RewardPopup.h"

namespace {

using HudTest = HudFixture;

// Values that come out of a tween or a product may carry float rounding, so they are compared
// within a distance of 0.001.
bool Near(mg::Vec3 a, mg::Vec3 b) { return mg::Distance(a, b) < 1e-3f; }

// The names of the HUD controls a press could reach now.
std::vector<std::string> Reachable(const mg::EventSystem& events) {
  std::vector<std::string> names;
  for (const mg::Selectable* s : events.ReachableControls()) names.push_back(s->gameObject->name);
  return names;
}

bool Has(const std::vector<std::string>& names, const std::string& name) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

TEST_F(HudTest, StartShowsTheCoinsAndFollowsEveryCoinChange) {
  EXPECT_EQ(ui_->_myCoin->text, "0");
  EXPECT_EQ(ui_->_monsterPriceBoardCvp->alpha, 0.0f);
  player_->SetCoin(15'678, CoinReason::DEVELOPER);
  EXPECT_EQ(ui_->_myCoin->text, "15.7K");
  // 15,678 - 20,000 = -4,322, shown as -4.3K. No frame runs between the change and the check, so
  // the text must follow at once.
  player_->AddCoin(-20'000, CoinReason::DEVELOPER);
  EXPECT_EQ(ui_->_myCoin->text, "-4.3K");
}

TEST_F(HudTest, ShowUIPreparePopsTheHomeWidgetsAndShowsThePrices) {
  // That makes 100 x 8 = 800 for ranged, and 100 x 9.261 = 926.1 for melee, shown as 926.
  profile().levelProgress = 3;  // ranged 100 x 2^3, melee 100 x 2.1^3
  ui_->ShowUIPrepare();
  EXPECT_EQ(ui_->_priceMonsterRange->text, "800");
  EXPECT_EQ(ui_->_priceMonsterMelee->text, "926");
  // Read before any frame has run: the button starts at scale zero and has grown to full size a
  // second later.
  EXPECT_EQ(ui_->_buyRangeButton->transform().localScale, mg::Vec3::Zero());
  Run(1);
  EXPECT_EQ(ui_->_buyRangeButton->transform().localScale, mg::Vec3::One());
  EXPECT_EQ(ui_->_buyMeleeButton->transform().localScale, mg::Vec3::One());
  EXPECT_FALSE(ui_->_buyRangeByVideoButton->activeSelf());
  EXPECT_FALSE(ui_->_buyMeleeByVideoButton->activeSelf());
  // This button rests at 0.7 of its size, not at full scale like the buy buttons.
  EXPECT_TRUE(Near(ui_->_cardCollectionButton->transform().localScale, mg::Vec3::One() * 0.7f));
  EXPECT_EQ(ui_->_monsterPriceBoardCvp->alpha, 1.0f);
  EXPECT_FALSE(ui_->_StartFightButton->activeSelf()) << "an empty board has nothing to fight with";
}

TEST_F(HudTest, BuyButtonsTurnIntoTheirVideoVariantOnlyBelowThePrice) {
  struct Case {
    const char* what;
    int32_t level;
    int64_t coins;      // -1: exactly the ranged price
    bool rangedVideo;
    bool meleeVideo;
  };
  // At level 3 the prices are 800 and 926: 799 coins are short of both, and 800 pay for the ranged
  // monster only. At level 0 the coin buttons stay even with no coins.
  const Case cases[] = {
      {"new player without coins keeps the coin buttons", 0, 0, false, false},
      {"level 3 below both prices", 3, 799, true, true},
      {"exactly the ranged price keeps its coin variant", 3, -1, false, true},
      {"enough for both", 3, 5'000, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    profile().levelProgress = c.level;
    ui_->ShowUIPrepare();
    Run(0.5f);
    // The coins change while the layer is already up, so the swap is seen to follow the coin
    // change and not just the opening of the layer.
    player_->SetCoin(c.coins < 0 ? UIManager::RangedPrice() : c.coins, CoinReason::DEVELOPER);
    Run(0.5f);
    EXPECT_EQ(ui_->_buyRangeByVideoButton->activeSelf(), c.rangedVideo);
    EXPECT_EQ(ui_->_buyRangeButton->activeSelf(), !c.rangedVideo);
    EXPECT_EQ(ui_->_buyMeleeByVideoButton->activeSelf(), c.meleeVideo);
    EXPECT_EQ(ui_->_buyMeleeButton->activeSelf(), !c.meleeVideo);
    // The variant that was swapped in must also have reached full size, since an active button at
    // scale zero could not be seen.
    mg::GameObject* shown = c.rangedVideo ? ui_->_buyRangeByVideoButton : ui_->_buyRangeButton;
    EXPECT_EQ(shown->transform().localScale, mg::Vec3::One());
  }
}

TEST_F(HudTest, TheFightButtonPopsInWithTheLevelOnlyWhenTheBoardHasMonsters) {
  ui_->ShowFightButton();
  EXPECT_FALSE(ui_->_StartFightButton->activeSelf());

  // One monster on the desk is what allows the button; the same call without one has just left it
  // hidden.
  profile().monsterOnDesk.push_back({0, 2});
  profile().levelProgress = 4;
  ui_->ShowFightButton();
  EXPECT_TRUE(ui_->_StartFightButton->activeSelf());
  // The label counts from one, so a progress of 4 reads as level 5.
  EXPECT_EQ(ui_->_fightLevelText->text, "LEVEL 5");
  Run(0.5f);
  EXPECT_EQ(ui_->_StartFightButton->transform().localScale, mg::Vec3::One());

  // Already at full scale: not even the text changes.
  profile().levelProgress = 9;
  // A marker: a refresh would write "LEVEL 10" over it, so its survival shows that the call left
  // the button alone.
  ui_->_fightLevelText->text = "unchanged";
  ui_->ShowFightButton();
  EXPECT_EQ(ui_->_fightLevelText->text, "unchanged");
  EXPECT_FALSE(mg::DOTween::IsTweening(ui_->_StartFightButton->handle()));
}

TEST_F(HudTest, TheSpinButtonShowsFromLevelSevenOn) {
  // 6 and 7 stand on both sides of the threshold. The levels rise within one scene, so the button
  // also has to come back after being hidden.
  for (auto [level, shown] : {std::pair{0, false}, {6, false}, {7, true}, {30, true}}) {
    profile().levelProgress = level;
    ui_->HideOrShowRightButtons();
    EXPECT_EQ(ui_->_spinButton->activeSelf(), shown) << "level " << level;
  }
}

TEST_F(HudTest, ZoomToMapArrivesThenRunsTheStartUpSteps) {
  int arrived = 0;
  profile().levelProgress = 8;
  profile().coin = 1;  // not a brand-new player: no first-time reward
  ui_->ZoomToMap([&] { ++arrived; }, 1.0f);
  // Half of the one-second flight: the callback must not have run yet.
  Run(0.5f);
  EXPECT_EQ(arrived, 0);
  // The extra frame takes the run just past the end of the flight.
  Run(0.5f + kStep);
  EXPECT_EQ(arrived, 1);
  EXPECT_TRUE(Near(cam_->transform().position(), home_->position()));
  EXPECT_LT(mg::Quat::Angle(cam_->transform().rotation(), home_->rotation()), 0.01f);
  // Level 8 is past the threshold of the wheel, so the arrival itself must have refreshed the
  // right-hand buttons; nothing here calls for it directly.
  EXPECT_TRUE(ui_->_spinButton->activeSelf());
  EXPECT_FALSE(ui_->popupManager->hasPopupOpened()) << "no version notice without a reset";
}

TEST_F(HudTest, AVersionResetIsToldForThreeSeconds) {
  // This value is what makes the arrival open the notice. The test before leaves it alone and sees
  // no popup.
  player_->needToClearData = 4;
  profile().coin = 1;  // not a brand-new player: no first-time reward
  ui_->ZoomToMap(nullptr, 0.5f);
  Run(0.5f + kStep);
  ASSERT_TRUE(ui_->popupManager->hasPopupOpened());
  auto* notice = dynamic_cast<NoticePopup*>(ui_->popupManager->lastOpenedPopup());
  ASSERT_NE(notice, nullptr);
  EXPECT_EQ(notice->_textNotice->text, UIManager::kVersionResetNotice);
  EXPECT_EQ(notice->_delayHide, 3.0f);
  EXPECT_EQ(notice->transform().parent(), ui_->canvas) << "popups live on the popup layer";
  // 2.5 s after the showing lies inside the delay of 3 s. The next wait reaches 3.5 s plus the
  // hide time, when the notice must be gone.
  Run(notice->_showTime + 2.5f);
  EXPECT_TRUE(ui_->popupManager->hasPopupOpened());
  Run(1 + notice->_hideTime);
  EXPECT_FALSE(ui_->popupManager->hasPopupOpened());
}

TEST_F(HudTest, TheOpeningShowsTheHomeLayerOnlyOnceItIsLaidOut) {
  profile().coin = 1;  // not a brand-new player: no first-time reward over the layer
  ui_->ZoomToMap([&] { ui_->ShowUIPrepare(); }, 1.0f);
  // At 1/32 s, half-way, and just after the arrival while the layer fades in.
  for (float wait : {kStep, 0.5f, 0.5f}) {
    // The waits add up to 1, 17 and 33 frames, so the last check falls one frame after the 32
    // frames of the flight.
    Run(wait);
    // The developer toggle is the one control that answers throughout the opening.
    EXPECT_EQ(Reachable(*events_), std::vector<std::string>{"devPanelToggle"});
    // Not only hidden: a press where the button is does nothing either.
    EXPECT_EQ(events_->ControlAt(ScreenCentre(Hud("_cardCollectionButton"))), nullptr);
  }
  // Another half second lets the fade finish, after which the home controls must take presses.
  Run(0.5f);
  const std::vector<std::string> reachable = Reachable(*events_);
  for (const char* name : {"settingsButton", "autoMergeButton", "_cardCollectionButton", "_buyRangeButton"})
    EXPECT_TRUE(Has(reachable, name)) << name;
  EXPECT_FALSE(Has(reachable, "_spinButton")) << "level 0 has no daily wheel";
}

TEST_F(HudTest, TheBackKeyLeavesTheFirstTimeRewardOpenUntilItIsClaimed) {
  // The coins stay at zero here, unlike in the tests that set one coin to keep the first-time
  // reward away.
  ui_->ZoomToMap(nullptr, 0.5f);
  Run(3);
  ASSERT_TRUE(ui_->popupManager->hasPopupOpened());
  auto* reward = dynamic_cast<RewardPopup*>(ui_->popupManager->lastOpenedPopup());
  ASSERT_NE(reward, nullptr);
  // Stands for the back key. The reward has to ignore it, stay the last opened popup and pay
  // nothing yet.
  ui_->popupManager->CloseLastOpened();
  Run(1);
  EXPECT_EQ(ui_->popupManager->lastOpenedPopup(), reward) << "still open";
  EXPECT_EQ(player_->Coin(), 0);
  // Claiming is the way out: it pays the 300 coins and closes the popup.
  Tap(ScreenCentre(reward->_claimButton));
  Run(1);
  EXPECT_EQ(player_->Coin(), 300);
  EXPECT_FALSE(ui_->popupManager->hasPopupOpened());
}

TEST_F(HudTest, BattleViewAndBackSwitchCameraAndLayers) {
  // With a monster on the desk the fight button is up before the battle, so finding it hidden
  // later proves a change.
  profile().monsterOnDesk.push_back({0, 2});
  ui_->ShowUIPrepare();
  Run(1);
  ui_->LoadInGameUI();
  // 0.7 s and one frame round to 23 frames, about 0.72 s, by when both the camera and the layers
  // must have arrived.
  Run(0.7f + kStep);
  EXPECT_TRUE(Near(cam_->transform().position(), battle_->position()));
  EXPECT_TRUE(ui_->_uiInGameCanvasGroup->gameObject->activeSelf());
  EXPECT_EQ(ui_->_uiInGameCanvasGroup->alpha, 1.0f);
  EXPECT_FALSE(ui_->_uiHomeCanvasGroup->gameObject->activeSelf());
  EXPECT_FALSE(ui_->_StartFightButton->activeSelf());
  EXPECT_EQ(ui_->_monsterPriceBoardCvp->alpha, 0.0f);
  EXPECT_EQ(ui_->_cardCollectionButton->transform().localScale, mg::Vec3::Zero());

  // The way back is checked like the way in: camera pose, then which layer is active, then its
  // opacity.
  ui_->Exit();
  Run(0.7f + kStep);
  EXPECT_TRUE(Near(cam_->transform().position(), home_->position()));
  EXPECT_FALSE(ui_->_uiInGameCanvasGroup->gameObject->activeSelf());
  EXPECT_TRUE(ui_->_uiHomeCanvasGroup->gameObject->activeSelf());
  EXPECT_EQ(ui_->_uiHomeCanvasGroup->alpha, 1.0f);
}

TEST_F(HudTest, WhileDraggingTheHomeLayerFadesAndLetsPressesThrough) {
  ui_->ShowUIPrepare();
  Run(1);
  // The point is taken while the button can be pressed and then reused, so the later checks differ
  // only in the state of the layer.
  const mg::Vec2 buy = ScreenCentre(ui_->_buyRangeButton);
  ASSERT_NE(events_->ControlAt(buy), nullptr);
  ui_->HideOrShowOtherLayout(true);
  Run(0.1f + kStep);
  EXPECT_EQ(ui_->_uiHomeCanvasGroup->alpha, 0.0f);
  // Being transparent is not enough: a layer that still caught presses would get in the way of the
  // drag.
  EXPECT_EQ(events_->ControlAt(buy), nullptr);
  // Showing again straight away finishes the fade first.
  ui_->HideOrShowOtherLayout(false);
  ui_->HideOrShowOtherLayout(true);
  // Three calls without a frame between them: the last one decides, and the layer must end opaque
  // and pressable.
  ui_->HideOrShowOtherLayout(false);
  Run(0.2f + kStep);
  EXPECT_EQ(ui_->_uiHomeCanvasGroup->alpha, 1.0f);
  EXPECT_NE(events_->ControlAt(buy), nullptr);
}

TEST_F(HudTest, GoldTextsAppearWhereTheCoinsWereWonBeneathTheOthers) {
  mg::Pool* pool = mg::Pool::Find("MyPool");
  ASSERT_NE(pool, nullptr);
  // The camera is put straight into the home pose, so the projection below does not depend on a
  // zoom having run.
  cam_->transform().localPosition = home_->localPosition;
  cam_->transform().localRotation = home_->localRotation;
  ui_->CreateGoldText(1'500, {1, 0, 0}, 1.0f);
  ui_->CreateGoldText(250, {0, 0, 0}, 1.5f);
  ASSERT_EQ(ui_->hpPlacement->childCount(), 2);
  // The second call's text comes first among the children, and so lies beneath the older one.
  mg::GameObject* newest = ui_->hpPlacement->GetChild(0)->gameObject;
  mg::GameObject* older = ui_->hpPlacement->GetChild(1)->gameObject;
  EXPECT_EQ(newest->GetComponent<mg::Text>()->text, "+250");
  EXPECT_EQ(older->GetComponent<mg::Text>()->text, "+1.5K");
  EXPECT_TRUE(newest->activeSelf());
  EXPECT_EQ(newest->transform().localScale, mg::Vec3::One() * 1.5f);
  // The newest text was won at the world origin, so it has to sit where this camera projects that
  // point, within half a pixel.
  const mg::Vec3 expected = cam_->WorldToScreenPoint({0, 0, 0});
  const mg::Vec2 at = newest->GetComponent<mg::RectTransform>()->GetScreenPosition();
  EXPECT_NEAR(at.x, expected.x, 0.5f);
  EXPECT_NEAR(at.y, expected.y, 0.5f);
  EXPECT_FALSE(newest->GetComponent<mg::Graphic>()->raycastTarget) << "floating texts never catch a press";
  // Both texts are taken from the shared pool and are still in use.
  EXPECT_EQ(pool->CountsOf("HpText").active, 2);
}

TEST_F(HudTest, TheCollectionHidesTheTooltipAndTheBoardCameraWhileOpen) {
  // The scene has no board to bring a tooltip, so a plain object takes its place; its active flag
  // is all that is checked.
  mg::GameObject* tooltip = scene_->CreateObject("tooltip");
  ui_->tooltipMonsterInfo = tooltip;
  ui_->ShowUIPrepare();
  Run(1);
  Tap("_cardCollectionButton");
  EXPECT_FALSE(tooltip->activeSelf());
  ASSERT_TRUE(ui_->popupManager->hasPopupOpened());
  BasePopup* popup = ui_->popupManager->lastOpenedPopup();
  EXPECT_EQ(popup->type, PopupType::MONSTER_COLLECTION_POPUP);
  EXPECT_FALSE(cam_->gameObject->activeSelf());
  Run(1);
  // The button is searched for below the popup itself, because popups do not belong to the HUD
  // tree that the named Tap looks through.
  mg::GameObject* close = FindUnder(popup->transform(), "closeButton");
  ASSERT_NE(close, nullptr);
  Tap(ScreenCentre(close));
  Run(1);
  EXPECT_FALSE(ui_->popupManager->hasPopupOpened());
  EXPECT_TRUE(cam_->gameObject->activeSelf());

  // The next opening starts clean: only its own camera listeners.
  ui_->ShowMonsterCollectionPopup();
  EXPECT_FALSE(cam_->gameObject->activeSelf());
  // The pointer still comes from the first opening, so these counts rely on the popup object being
  // kept and shown again. Listeners left over from that opening would raise them.
  EXPECT_EQ(popup->onShowEvent.CodeListenerCount(), 1);  // the camera; the manager's ran and left
  EXPECT_EQ(popup->onHideEvent.CodeListenerCount(), 2);  // the manager's and the camera
}

TEST_F(HudTest, TheSettingsButtonOpensTheSettingsPopup) {
  Tap("settingsButton");
  ASSERT_TRUE(ui_->popupManager->hasPopupOpened());
  EXPECT_EQ(ui_->popupManager->lastOpenedPopup()->type, PopupType::SETTING_POPUP);
}

TEST_F(HudTest, TheDeveloperPanelIsHiddenUntilToggled) {
  EXPECT_FALSE(ui_->_testCanvasGroup->activeSelf());
  Tap("devPanelToggle");
  EXPECT_TRUE(ui_->_testCanvasGroup->activeSelf());
  // The same control closes the panel again, so it must stay reachable while the panel is open.
  Tap("devPanelToggle");
  EXPECT_FALSE(ui_->_testCanvasGroup->activeSelf());
}

TEST_F(HudTest, TheDeveloperPanelIsHiddenForTheBattleAndComesBackClosed) {
  profile().monsterOnDesk.push_back({0, 2});
  ui_->ShowUIPrepare();
  Run(1);
  Tap("devPanelToggle");
  // Makes sure that the panel really is open; otherwise its absence during the battle would prove
  // nothing.
  ASSERT_TRUE(Has(Reachable(*events_), "devSetLevel"));
  ui_->LoadInGameUI();
  // Looks at 0, 1 and 2 s: the first pass comes before any frame, so the panel must be out of
  // reach at once and then stay so.
  for (int i = 0; i < 3; ++i) {
    const std::vector<std::string> reachable = Reachable(*events_);
    EXPECT_FALSE(Has(reachable, "devPanelToggle") || Has(reachable, "devSetLevel")) << "after " << i << " s";
    Run(1);
  }
  ui_->Exit();
  Run(0.3f + kStep);
  EXPECT_TRUE(Has(Reachable(*events_), "devPanelToggle"));
  // The toggle returns, but the panel does not reopen by itself, although it was open when the
  // battle began.
  EXPECT_FALSE(ui_->_testCanvasGroup->activeSelf());
}

TEST_F(HudTest, DeveloperPanelCheatGoldAndAllMonsters) {
  Tap("devPanelToggle");
  player_->SetCoin(5, CoinReason::DEVELOPER);
  Tap("devCheatGold");
  // 5 + 1,000,000,000: the label rounds this to 1B, so the exact sum is checked in the profile and
  // in the stored text.
  EXPECT_EQ(player_->Coin(), 1'000'000'005);
  EXPECT_EQ(ui_->_myCoin->text, "1B");
  EXPECT_NE(store_.GetString("KEY_PLAYER_DATA").find("1000000005"), std::string::npos) << "saved";

  profile().monsterPool = {15};
  Tap("devHackAllMonster");
  // The owned form stays in front and the others follow in the order of the configuration map,
  // without a second 15.
  std::vector<int32_t> expected{15};
  for (const auto& [id, config] : config_->monsterConfigs)
    if (id != 15) expected.push_back(id);
  EXPECT_EQ(profile().monsterPool, expected) << "every form once, the ones owned first";
}

TEST_F(HudTest, DeveloperPanelSetLevelTakesOnlyWholeNumbers) {
  Tap("devPanelToggle");
  // The music volume's first store (with the first profile save) flushes once; not counted here.
  ui_->soundManager->SaveSoundSetting();
  struct Case {
    const char* typed;
    bool taken;
    int32_t level;  // expected afterwards
  };
  // A refused entry leaves the level as it was, so 12 stands through five bad inputs, among them a
  // number too large for 32 bits. Spaces around a number and a plus sign are accepted, a negative
  // level is not.
  const Case cases[] = {
      {"12", true, 12},  {"12.5", false, 12}, {"abc", false, 12}, {"", false, 12},
      {"7x", false, 12}, {"99999999999", false, 12}, {" 3 ", true, 3}, {"-2", false, 3}, {"+4", true, 4},
  };
  for (const Case& c : cases) {
    ui_->_setLevelInput->SetText(c.typed);
    // Read right before the press, so the difference counts only what the press wrote: one flush
    // when the level is taken, none when it is refused.
    const int flushes = store_.flushes();
    Tap("devSetLevel");
    EXPECT_EQ(profile().levelProgress, c.level) << '"' << c.typed << '"';
    EXPECT_EQ(store_.flushes(), flushes + (c.taken ? 1 : 0)) << '"' << c.typed << '"';
  }
  EXPECT_NE(store_.GetString("KEY_PLAYER_DATA").find("\"levelProgress\":4"), std::string::npos)
      << "saved, not only flushed: " << store_.GetString("KEY_PLAYER_DATA");
}

TEST_F(HudTest, DeveloperPanelClearDataWipesTheStoreBetweenScenesAndCountsOffersOn) {
  // A key outside the profile, to show that the whole store is wiped and not just the player's
  // data.
  store_.SetInt("key_Tutorial_MergeMonster", 1);
  profile().coin = 500;
  profile().levelProgress = 3;
  profile().lastOfferId = 41;
  Tap("devPanelToggle");
  Tap("devClearData");
  // The fixture's restart only counts the request and keeps the callback, so the test has to play
  // the restart itself in the steps below.
  ASSERT_EQ(restarts_, 1);
  ASSERT_TRUE(betweenScenes_);
  player_->SavePlayerData();  // the old scene may still save before it is gone
  // The scene goes first and the callback runs after it, so no late save of the old scene can land
  // on top of the wiped store.
  scene_.reset();
  betweenScenes_();
  EXPECT_FALSE(store_.HasKey("key_Tutorial_MergeMonster"));
  const PlayerData fresh = PlayerData::FromJson(mg::Json::parse(store_.GetString("KEY_PLAYER_DATA")));
  EXPECT_EQ(fresh.coin, 0);
  EXPECT_EQ(fresh.levelProgress, 0);
  EXPECT_EQ(fresh.lastOfferId, 41) << "ids paid before the reset are never handed out again";
}

// Every control of the HUD, in each state that shows it, answers a tap at its
// centre itself: nothing covers it and it covers nothing.
TEST_F(HudTest, ATapAtEachControlsCentreReachesExactlyThatControl) {
  // The monster brings up the fight button and level 7 the wheel, so the first list can be checked
  // in a single state.
  profile().monsterOnDesk.push_back({0, 2});
  profile().levelProgress = 7;
  ui_->ShowUIPrepare();
  Run(1);
  const std::vector<std::string> coinState = {
      "_StartFightButton", "_buyRangeButton", "_buyMeleeButton", "_cardCollectionButton", "_spinButton",
      "settingsButton", "devPanelToggle", "autoMergeButton"};
  const std::vector<std::string> devPanel = {"devCheatGold", "devClearData", "devSetLevel", "devHackAllMonster",
                                             "_setLevelInput"};
  // An ASSERT in here leaves only the lambda: a missing control ends its own list, and the test
  // carries on with the next state.
  auto check = [&](const std::vector<std::string>& names) {
    for (const std::string& name : names) {
      mg::GameObject* go = Hud(name);
      ASSERT_NE(go, nullptr) << name;
      auto* control = go->GetComponent<mg::Selectable>();
      ASSERT_NE(control, nullptr) << name;
      EXPECT_EQ(events_->ControlAt(ScreenCentre(go)), control) << name;
      // The size rule takes the shorter side in canvas units; the developer toggle alone is exempt
      // from it.
      if (name != "devPanelToggle") {
        const mg::Rect r = mg::RectTransform::CanvasRectOf(go->transform());
        EXPECT_GE(std::min(r.width, r.height), 150.0f) << name << " is too small for a thumb";
      }
    }
  };
  check(coinState);

  // The board's band in the middle takes no press.
  for (float y = 560; y <= 1500; y += 60)
    for (float x = 20; x <= 1060; x += 60)
      EXPECT_EQ(events_->RaycastAt({x, 1920 - y}), nullptr) << "canvas point " << x << ", " << y;

  player_->SetCoin(1, CoinReason::DEVELOPER);  // below both prices: the video variants
  Run(0.5f);
  check({"_buyRangeByVideoButton", "_buyMeleeByVideoButton"});

  // The panel is opened last, since its controls can be reached only while it is shown.
  Tap("devPanelToggle");
  check(devPanel);

  // And a real tap reaches the bound operation.
  const int64_t before = player_->Coin();
  Tap("devCheatGold");
  EXPECT_EQ(player_->Coin(), before + 1'000'000'000);
}

// Paths name controls and texts by object name, so each must be unique in the HUD.
TEST_F(HudTest, EveryControlAndTextHasAUniqueNameInTheHud) {
  // Sorting puts equal names side by side, so one pass finds them; a name used three times is
  // listed twice.
  auto duplicates = [](std::vector<std::string> names) {
    std::sort(names.begin(), names.end());
    std::vector<std::string> twice;
    for (size_t i = 1; i < names.size(); ++i)
      if (names[i] == names[i - 1]) twice.push_back(names[i]);
    return twice;
  };
  std::vector<mg::Selectable*> controls;
  hud_->GetComponentsInChildren<mg::Selectable>(controls, true);
  std::vector<std::string> controlNames;
  for (mg::Selectable* s : controls) controlNames.push_back(s->gameObject->name);
  EXPECT_EQ(duplicates(controlNames), std::vector<std::string>{});
  // Hidden controls count too: the tap test names 15 of them, eight in the coin state, two video
  // variants and five in the developer panel, which are never all shown together. Adding a control
  // to the HUD means raising this number.
  EXPECT_EQ(controlNames.size(), 16u);

  std::vector<mg::Text*> texts;
  hud_->GetComponentsInChildren<mg::Text>(texts, true);
  std::vector<std::string> textNames;
  // Texts are compared among themselves, apart from the controls, so a text and a control may
  // share a name.
  for (mg::Text* t : texts) textNames.push_back(t->gameObject->name);
  EXPECT_EQ(duplicates(textNames), std::vector<std::string>{});
}

}  // namespace
