/*
 * Drives purchases through the home screen's two buttons and through the spawner's BuyMonster,
 * checking price, tile choice, saved state and the entry animation. A purchase must agree in the
 * tile's monsterId, in the profile's monsterOnDesk list of form and tile pairs, and in the stored
 * profile. The tests of coins go through the buttons, while those of placement call the spawner
 * directly.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "BoardFixture.h"
#include "platform/ui/Text.h"
#include "ui/NoticePopup.h"

namespace {

class PurchaseTest : public BoardFixture {
 protected:
  void SetUp() override {
    BoardFixture::SetUp();
    Build(/*hud=*/true);
  }
  // Form 0 presses the ranged button and any other value the melee one; the tests pass only 0 and
  // 15.
  void Buy(int32_t form) {
    if (form == 0) home_->OnClickBuyRange();
    else home_->OnClickBuyMelee();
  }
  // Fills tiles 0 to 19 with alternating forms, 0 on even ids and 15 on odd ones. Each pair is the
  // form first, then the tile id.
  void FillPlayerSide() {
    std::vector<mg::Int2> desk;
    for (int32_t id = 0; id < 20; ++id) desk.push_back({id % 2 ? 15 : 0, id});
    SetDesk(desk);
  }
  // Null means that no notice is open, which the tests use to see that one has closed again.
  NoticePopup* OpenNotice() const {
    for (BasePopup* p : popups_->openPopups())
      if (auto* n = dynamic_cast<NoticePopup*>(p)) return n;
    return nullptr;
  }
};

struct PriceCase {
  int32_t level;
  int32_t form;
  int64_t price;
};

// For form 15 at level 3 the price is 100 × 9.261 = 926.1, cut to 926. Each case tries one coin
// less first, which must change nothing, and then the exact sum.
TEST_F(PurchaseTest, ExactCoinsBuyAndLeaveNothing) {
  // Ranged: 100 × 2^level; melee: 100 × 2.1^level, truncated.
  for (PriceCase c : {PriceCase{0, 0, 100}, PriceCase{0, 15, 100}, PriceCase{3, 0, 800}, PriceCase{3, 15, 926}}) {
    SCOPED_TRACE(testing::Message() << "level " << c.level << " form " << c.form);
    // Emptying the desk makes tile 0 the lowest free one in each case, so the checks below can
    // name it.
    SetDesk({});
    Profile().levelProgress = c.level;
    PlayerManager::Instance->SetCoin(c.price - 1, CoinReason::DEVELOPER);
    Buy(c.form);
    EXPECT_EQ(Profile().coin, c.price - 1);
    EXPECT_TRUE(Profile().monsterOnDesk.empty());

    PlayerManager::Instance->SetCoin(c.price, CoinReason::DEVELOPER);
    Buy(c.form);
    EXPECT_EQ(Profile().coin, 0);
    EXPECT_EQ(Tile(0)->monsterId, c.form);
    ASSERT_EQ(Profile().monsterOnDesk.size(), 1u);
    EXPECT_EQ(Profile().monsterOnDesk[0], (mg::Int2{c.form, 0}));
    const PlayerData stored = StoredProfile();
    EXPECT_EQ(stored.coin, 0);
    EXPECT_EQ(stored.monsterOnDesk, Profile().monsterOnDesk);
  }
}

// A full player side must not take the coins.
TEST_F(PurchaseTest, FullBoardChargesNothingAndSaysSo) {
  FillPlayerSide();
  // Counted before the attempts, so a monster created and then left without a tile would show up
  // as a difference.
  const size_t monsters = LiveMonsters().size();
  PlayerManager::Instance->SetCoin(5000, CoinReason::DEVELOPER);
  for (int32_t form : {0, 15}) {
    SCOPED_TRACE(form);
    Buy(form);
    EXPECT_EQ(Profile().coin, 5000);
    EXPECT_EQ(StoredProfile().coin, 5000);
    EXPECT_EQ(Profile().monsterOnDesk.size(), 20u);
    EXPECT_EQ(LiveMonsters().size(), monsters);
    NoticePopup* notice = OpenNotice();
    ASSERT_NE(notice, nullptr);
    ASSERT_NE(notice->_textNotice, nullptr);
    EXPECT_EQ(notice->_textNotice->text, "No empty slot");
    EXPECT_EQ(notice->_delayHide, 1.5f);
    // Waits out the show, delay and hide times with 0.1 to spare. The notice must be gone before
    // the second form is tried, or OpenNotice() could return the first one.
    Run(1.5f + notice->_showTime + notice->_hideTime + 0.1f);
    EXPECT_EQ(OpenNotice(), nullptr);
  }
}

TEST_F(PurchaseTest, VideoPurchaseOnAFullBoardPlacesNothing) {
  FillPlayerSide();
  // A copy, not a reference: a reference would compare the list with itself after the purchase.
  const auto desk = Profile().monsterOnDesk;
  spawner_->BuyMonster(0);
  EXPECT_EQ(Profile().monsterOnDesk, desk);
  EXPECT_NE(OpenNotice(), nullptr);
}

TEST_F(PurchaseTest, LandsOnTheLowestFreeTileAndJoinsTheDeskAtItsEnd) {
  // The desk is out of tile order on purpose. Tiles 0, 1 and 3 are taken, so the purchase gets
  // tile 2, yet its pair goes to the end of the list and is not sorted in.
  SetDesk({{15, 3}, {0, 0}, {0, 1}});
  spawner_->BuyMonster(15);
  EXPECT_EQ(Tile(2)->monsterId, 15);
  ASSERT_NE(Tile(2)->LiveMonster(), nullptr);
  EXPECT_EQ(Profile().monsterOnDesk, (std::vector<mg::Int2>{{15, 3}, {0, 0}, {0, 1}, {15, 2}}));
  EXPECT_EQ(StoredProfile().monsterOnDesk, Profile().monsterOnDesk);
  // Not part of the team until the fight.
  MonsterBase* unit = Tile(2)->LiveMonster()->GetComponent<MonsterBase>();
  EXPECT_EQ(unit->team(), team0_);
  EXPECT_FALSE(unit->enabled());
  EXPECT_TRUE(team0_->listUnit.empty());
  home_->OnClickFight();
  EXPECT_NE(std::find(team0_->listUnit.begin(), team0_->listUnit.end(), mg::Ref<MonsterBase>(unit)),
            team0_->listUnit.end());
}

// Right after a start the saved desk is not laid out yet: a purchase then takes
// a tile the desk does not hold, never one it does.
TEST_F(PurchaseTest, BeforeTheDeskIsLaidOutAPurchaseSkipsTheTilesItHolds) {
  // Written straight into the profile without SetDesk, so tiles 0 and 1 still read -1 while the
  // desk claims them. Choosing by tile state alone would pick tile 0 and put two monsters on it.
  Profile().monsterOnDesk = {{0, 0}, {15, 1}};
  ASSERT_EQ(Tile(0)->monsterId, -1);
  spawner_->BuyMonster(0);
  EXPECT_EQ(Profile().monsterOnDesk, (std::vector<mg::Int2>{{0, 0}, {15, 1}, {0, 2}}));
  EXPECT_EQ(Tile(2)->monsterId, 0);
  home_->LoadPlayerMonster();
  Run(0.5f);
  EXPECT_EQ(Tile(0)->monsterId, 0);
  EXPECT_EQ(Tile(1)->monsterId, 15);
  EXPECT_EQ(Tile(2)->monsterId, 0);
}

TEST_F(PurchaseTest, CollectionGainsAFormOnlyTheFirstTime) {
  // Starts with one owned form: buying 15 again must not add a duplicate, and buying 0 adds it
  // after the 15.
  Profile().monsterPool = {15};
  spawner_->BuyMonster(15);
  EXPECT_EQ(Profile().monsterPool, (std::vector<int32_t>{15}));
  spawner_->BuyMonster(0);
  EXPECT_EQ(Profile().monsterPool, (std::vector<int32_t>{15, 0}));
}

// Follows the animation from the moment of purchase: scale 0 at the start, full size but still
// turning at 0.3, facing forward at 0.55, and the effect back in the pool at 1.05.
TEST_F(PurchaseTest, PopsInSpinningWithTheSpawnEffect) {
  spawner_->BuyMonster(0);
  mg::Transform& t = Tile(0)->LiveMonster()->transform();
  EXPECT_EQ(t.localScale.x, 0.0f);
  EXPECT_EQ(pool_->CountsOf(BoardTemplates::kSpawnFx).active, 1);
  // The effect is looked for among the scene's root objects, 0.1 above the tile. One parented to
  // the tile or the monster would not be found.
  bool fxAtTile = false;
  for (mg::GameObject* root : scene_->Roots())
    if (root->name == BoardTemplates::kSpawnFx && root->activeSelf())
      fxAtTile = mg::Distance(root->transform().position(), TilePos(0) + mg::Vec3(0, 0.1f, 0)) < 1e-4f;
  EXPECT_TRUE(fxAtTile);

  Run(0.3f);
  EXPECT_NEAR(t.localScale.x, Config(0).scaleAmount, 1e-5f);
  EXPECT_LT(t.forward().z, 0.9f);  // still turning
  Run(0.25f);
  EXPECT_NEAR(t.forward().z, 1.0f, 1e-4f);
  // The effect goes back to the pool after about a second.
  Run(0.5f);
  EXPECT_EQ(pool_->CountsOf(BoardTemplates::kSpawnFx), (mg::Pool::Counts{0, 1}));
}

}  // namespace
