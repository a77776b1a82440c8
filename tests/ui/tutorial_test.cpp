// The tutorial hints and popups.
#include "data/StringConstant.h"
#include "platform/Tween.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "ui/HudFixture.h"
#include "ui/MergeTutorialPopup.h"
#include "ui/SellMonsterPopup.h"
#include "ui/TutorialManager.h"

// Adds what the cases below share: one call that asks for the three reload hints, and a look at
// the popup opened last.
class TutorialFixture : public HudFixture {
 protected:
  TutorialManager* tut() { return TutorialManager::Instance; }
  // The sell popup is not part of this, so its test asks for it directly.
  void Reload() {
    tut()->ShowMergeTutorial();
    tut()->ShowHeroInfoButtonTutorial();
    tut()->ShowBuyHeroTutorial();
  }
  // Null means that no popup is open, so the tests use this both to get a popup and to check that
  // none came up.
  BasePopup* TopPopup() {
    const auto& open = ui_->popupManager->openPopups();
    return open.empty() ? nullptr : open.back();
  }
};

// The limit is strict: 40 coins keep the hint off and 41 show it, but only with a form in the
// pool. The last row shows that a higher level does not stop it.
TEST_F(TutorialFixture, BuyHintNeedsAFormAndMoreThanFortyCoins) {
  struct Case {
    int64_t coins;
    bool ownsForm;
    int level;
    bool shown;
  } cases[] = {{40, true, 0, false}, {41, true, 0, true}, {41, false, 0, false}, {1000, true, 5, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.coins);
    // A shown hint leaves its key in the store and its object active, so both are cleared before
    // each row. Otherwise the 1000-coin row would fail because of the 41-coin row before it.
    store_.DeleteKey(StringConstant::key_Tutorial_ClickBuyMonster);
    ui_->buyHeroTut->SetActive(false);
    profile().coin = c.coins;
    profile().levelProgress = c.level;
    profile().monsterPool.clear();
    if (c.ownsForm) profile().monsterPool.push_back(0);
    Reload();
    EXPECT_EQ(ui_->buyHeroTut->activeSelf(), c.shown);
    // The key is written only when the hint really shows, so a reload that comes too early does
    // not use it up.
    EXPECT_EQ(store_.GetInt(StringConstant::key_Tutorial_ClickBuyMonster, 0), c.shown ? 1 : 0);
  }
  // Shown once per player: a later reload leaves it off.
  ui_->buyHeroTut->SetActive(false);
  // The last row left 1000 coins and a form in the profile, so the stored key is all that can hold
  // the hint back here.
  Reload();
  EXPECT_FALSE(ui_->buyHeroTut->activeSelf());
}

TEST_F(TutorialFixture, BuyHintClosesAtAPressThatBeginsAfterIt) {
  profile().coin = 100;
  profile().monsterPool = {0};
  // The press that starts the reload (as closing the result popup does) comes in the same frame.
  scene_->input().PointerDown({540, 960});
  tut()->ShowBuyHeroTutorial();
  Tick();
  EXPECT_TRUE(ui_->buyHeroTut->activeSelf());
  // Letting go of the old press must not close the hint either; only the full tap below, which
  // starts after the hint is up, does.
  scene_->input().PointerUp({540, 960});
  Tick();
  EXPECT_TRUE(ui_->buyHeroTut->activeSelf());
  Tap(mg::Vec2{540, 960});
  EXPECT_FALSE(ui_->buyHeroTut->activeSelf());
}

TEST_F(TutorialFixture, CollectionHintAtLevelTwoOnceAndOffWhenTheCollectionOpens) {
  // These levels come before level 2 because the key is still unset then, so the level alone keeps
  // the hint off.
  for (int level : {0, 1, 3}) {
    profile().levelProgress = level;
    tut()->ShowHeroInfoButtonTutorial();
    EXPECT_FALSE(ui_->tooltipMonsterInfo->activeSelf()) << level;
  }
  profile().levelProgress = 2;
  tut()->ShowHeroInfoButtonTutorial();
  EXPECT_TRUE(ui_->tooltipMonsterInfo->activeSelf());
  EXPECT_EQ(store_.GetInt(StringConstant::key_Tutorial_OpenCollectionMonster, 0), 1);
  ui_->ShowMonsterCollectionPopup();
  EXPECT_FALSE(ui_->tooltipMonsterInfo->activeSelf());
  tut()->ShowHeroInfoButtonTutorial();
  EXPECT_FALSE(ui_->tooltipMonsterInfo->activeSelf());
}

TEST_F(TutorialFixture, MergePopupComesBackUntilConfirmedAndLoopsEveryThreeAndAHalfSeconds) {
  profile().levelProgress = 1;
  tut()->ShowMergeTutorial();
  auto* popup = dynamic_cast<MergeTutorialPopup*>(TopPopup());
  ASSERT_NE(popup, nullptr);
  Run(popup->_showTime);  // the entry animation, then the loop starts
  // Both positions are read before the slide starts, since the twin's place is the target that the
  // first monster is checked against.
  const mg::Vec2 start = popup->_monster01->GetCanvasPosition();
  const mg::Vec2 twin = popup->_monster02->GetCanvasPosition();
  Run(0.5f);
  EXPECT_NEAR(popup->_handTut->transform().localPosition.y, 0, 1e-3);
  Run(1.0f);
  EXPECT_NEAR(popup->_monster01->GetCanvasPosition().x, twin.x, 1e-2);
  // This is about 1.8 seconds into the loop; the two extra steps let the scaling reach its end
  // value despite the fixed step.
  Run(0.3f + 2 * kStep);
  EXPECT_NEAR(popup->_monsterMerged->transform().localScale.x, 1, 1e-3);
  EXPECT_EQ(popup->_monster02->transform().localScale.x, 0);
  // About 3.8 seconds have passed since the loop began, so a 3.5-second cycle is 0.3 seconds into
  // its second round, with the first monster back near its start.
  Run(2.0f);  // the cycle starts again
  EXPECT_NEAR(popup->_monster01->GetCanvasPosition().x, start.x, 1);
  EXPECT_EQ(popup->_monsterMerged->transform().localScale.x, 0);

  // Closed without confirming: back at the next reload.
  popup->Hide(0);
  Run(1);
  EXPECT_FALSE(popup->animating());
  tut()->ShowMergeTutorial();
  // The same object is expected again, which keeps the pointer from the first showing valid for
  // the confirm.
  ASSERT_EQ(TopPopup(), popup);
  Run(1);
  popup->OnClickConfirm();
  Run(1);
  EXPECT_EQ(store_.GetInt(StringConstant::key_Tutorial_MergeMonster, 0), 1);
  EXPECT_FALSE(popup->animating());
  tut()->ShowMergeTutorial();
  EXPECT_EQ(TopPopup(), nullptr);
}

TEST_F(TutorialFixture, SellPopupStopsItsWholeLoopWhenHidden) {
  tut()->ShowSellTutorial();
  auto* popup = dynamic_cast<SellMonsterPopup*>(TopPopup());
  ASSERT_NE(popup, nullptr);
  Run(popup->_showTime + 0.8f);  // mid-slide
  ASSERT_TRUE(popup->animating());
  popup->Hide(0);
  // Five seconds give a leftover tween or callback time to start the loop again before the checks.
  Run(5);
  EXPECT_FALSE(popup->animating());
  EXPECT_FALSE(mg::DOTween::IsTweening(popup->gameObject->handle()));
  // Shown again, it loops again; its confirm sets the flag nothing reads.
  tut()->ShowSellTutorial();
  Run(popup->_showTime + 1.6f);
  EXPECT_TRUE(popup->animating());
  EXPECT_GT(popup->_coinCanvas->alpha, 0);
  popup->OnClickConfirm();
  EXPECT_EQ(store_.GetInt(StringConstant::key_Tutorial_SellMonster, 0), 1);
}
