/*
 * Drives the drag controller through real pointer input and checks what a drop does to the saved
 * desk, the tiles and the places of the monsters. A desk entry is a pair of form and tile. A test
 * lays out a desk with SetDesk, drags with DragTiles or with single pointer calls, then steps
 * frames until the glides end before it compares exact positions. ExpectBoardMatchesDesk compares
 * the four views of one state: profile, tiles, live objects and stored copy. Auto-merge is called
 * directly, with no drag.
 */
#include <gtest/gtest.h>

#include <map>

#include "BoardFixture.h"
#include "ui/NoticePopup.h"

namespace {

class DragMergeTest : public BoardFixture {
 protected:
  void SetUp() override {
    BoardFixture::SetUp();
    // The HUD is needed because a merge can show a card that flies to the collection button, and
    // one of the blocked-press cases opens a popup.
    Build(/*hud=*/true);
  }
  // A negative `to` releases beside the board. One frame has already run after the release when
  // this returns, so a glide started by the drop is under way but not yet finished.
  void DragTiles(int32_t from, int32_t to) { Drag(TileScreen(from), to < 0 ? OffBoard() : TileScreen(to)); }
  // Every player tile holds exactly what the desk says, with a live monster
  // of that form, and no other player monster exists.
  void ExpectBoardMatchesDesk() {
    // Keyed by tile, so if two desk entries named one tile the later one would count.
    std::map<int32_t, int32_t> formOnTile;
    for (const mg::Int2& e : Profile().monsterOnDesk) formOnTile[e.y] = e.x;
    for (int32_t id = 0; id < 20; ++id) {
      SCOPED_TRACE(id);
      auto it = formOnTile.find(id);
      EXPECT_EQ(Tile(id)->monsterId, it == formOnTile.end() ? -1 : it->second);
      mg::GameObject* go = Tile(id)->LiveMonster();
      if (it == formOnTile.end()) {
        EXPECT_EQ(go, nullptr);
        continue;
      }
      // Guards the dereferences below. A failed ASSERT leaves this helper but not the test that
      // called it.
      ASSERT_NE(go, nullptr);
      EXPECT_EQ(go->GetComponent<MonsterBase>()->monsterData->id, it->second);
      EXPECT_LT(mg::Distance(go->transform().position(), TilePos(id)), 1e-3f);
    }
    // LiveMonsters() covers both sides, so the enemies are added to the desk size. A merged
    // monster left behind in the scene would make the total too high.
    const size_t enemies = team1_->listUnit.size();
    EXPECT_EQ(LiveMonsters().size(), Profile().monsterOnDesk.size() + enemies);
    // Catches a desk change made in memory but never saved.
    EXPECT_EQ(StoredProfile().monsterOnDesk, Profile().monsterOnDesk);
  }
};

struct DropCase {
  const char* name;
  std::vector<mg::Int2> desk;
  int32_t from, to;  // player tiles; to -1: released beside the board
  std::vector<mg::Int2> after;
};

// Changed entries move to the end and untouched ones keep their order. In the merge case both form
// 0 entries go and {1, 4} is appended after {15, 8}. In the swap case {1, 9} comes first, then the
// dragged monster as {0, 2}, then the displaced one as {15, 1}.
TEST_F(DragMergeTest, EveryDropOutcomeLeavesTheDeskInOrder) {
  const DropCase cases[] = {
      {"move", {{0, 0}}, 0, 5, {{0, 5}}},
      {"move keeps the others first", {{0, 0}, {15, 6}}, 0, 5, {{15, 6}, {0, 5}}},
      {"merge", {{15, 8}, {0, 1}, {0, 4}}, 1, 4, {{15, 8}, {1, 4}}},
      {"swap", {{0, 1}, {15, 2}, {1, 9}}, 1, 2, {{1, 9}, {0, 2}, {15, 1}}},
      {"final forms do not merge", {{10, 1}, {10, 4}}, 1, 4, {{10, 1}, {10, 4}}},
      {"own tile", {{0, 3}, {15, 4}}, 3, 3, {{0, 3}, {15, 4}}},
      {"beside the board", {{0, 3}, {15, 4}}, 3, -1, {{0, 3}, {15, 4}}},
  };
  for (const DropCase& c : cases) {
    SCOPED_TRACE(c.name);
    // The cases share one scene, so each starts by replacing the desk left by the one before.
    SetDesk(c.desk);
    DragTiles(c.from, c.to);
    EXPECT_EQ(Profile().monsterOnDesk, c.after);
    EXPECT_EQ(controller_->heldMonster(), nullptr);
    Run(0.25f);  // glides end
    ExpectBoardMatchesDesk();
  }
}

TEST_F(DragMergeTest, BackToTheOwnTileIsImmediateAndUnsaved) {
  SetDesk({{0, 3}});
  mg::GameObject* monster = Tile(3)->LiveMonster();
  // Counted after SetDesk, which saves the profile itself, so an equal count later means that the
  // drop wrote nothing.
  const int writes = store_.writes();
  DragTiles(3, 3);
  EXPECT_EQ(store_.writes(), writes);
  EXPECT_LT(mg::Distance(monster->transform().position(), TilePos(3)), 1e-5f);
  // No tween may run here, unlike after a release beside the board, which glides home.
  EXPECT_FALSE(mg::DOTween::IsTweening(monster->handle()));
}

TEST_F(DragMergeTest, ReleaseBesideTheBoardGlidesHomeUnsaved) {
  SetDesk({{0, 3}});
  mg::GameObject* monster = Tile(3)->LiveMonster();
  // The drag is spelled out instead of using Drag(), so that the write count is taken just before
  // the release and the first frame after it can be inspected.
  scene_->input().PointerDown(TileScreen(3));
  Frame();
  scene_->input().PointerMove(TileScreen(8));
  Frame(3);  // dragged well away from its tile
  const int writes = store_.writes();
  scene_->input().PointerUp(OffBoard());
  Frame();
  EXPECT_EQ(store_.writes(), writes);
  EXPECT_EQ(Tile(3)->LiveMonster(), monster);
  EXPECT_GT(mg::Distance(monster->transform().position(), TilePos(3)), 0.1f);
  // 0.2 s is 6.4 steps, rounded to 6 frames. With the frame after the release, the glide has 7
  // frames to end.
  Run(0.2f);
  EXPECT_LT(mg::Distance(monster->transform().position(), TilePos(3)), 1e-5f);
}

TEST_F(DragMergeTest, SwappedMonstersGlideToTheirNewTiles) {
  SetDesk({{0, 1}, {15, 2}});
  mg::GameObject* ranged = Tile(1)->LiveMonster();
  mg::GameObject* melee = Tile(2)->LiveMonster();
  DragTiles(1, 2);
  // The tiles exchange their monsters at the drop while the bodies are still travelling, so
  // ownership is checked at once and positions after the glide.
  EXPECT_EQ(Tile(2)->LiveMonster(), ranged);
  EXPECT_EQ(Tile(1)->LiveMonster(), melee);
  EXPECT_GT(mg::Distance(melee->transform().position(), TilePos(1)), 0.1f);
  Run(0.2f);
  EXPECT_LT(mg::Distance(ranged->transform().position(), TilePos(2)), 1e-5f);
  EXPECT_LT(mg::Distance(melee->transform().position(), TilePos(1)), 1e-5f);
}

TEST_F(DragMergeTest, FirstMergeIntoAFormShowsItsCardFlyingToTheCollection) {
  SetDesk({{0, 1}, {0, 4}});
  // SetDesk has just added form 0 to the collection. Setting the list outright makes sure that
  // form 1 is still new, whatever the profile held before.
  Profile().monsterPool = {0};
  DragTiles(1, 4);
  EXPECT_EQ(Profile().monsterPool, (std::vector<int32_t>{0, 1}));
  EXPECT_EQ(pool_->CountsOf(BoardTemplates::kSpawnFx).active, 1);
  ASSERT_EQ(pool_->CountsOf("MonsterCard").active, 1);
  mg::GameObject* card = nullptr;
  for (mg::Transform* child : ui_->canvas->children())
    if (child->gameObject->name == "MonsterCard") card = child->gameObject;
  ASSERT_NE(card, nullptr);
  EXPECT_EQ(card->GetComponent<MonsterCardInfo>()->id, 1);
  mg::GameObject* merged = Tile(4)->LiveMonster();
  EXPECT_LT(merged->transform().localScale.x, Config(1).scaleAmount);  // popping in

  Run(0.5f);
  EXPECT_NEAR(card->transform().localScale.x, 1.0f, 1e-4f);
  EXPECT_NEAR(merged->transform().localScale.x, Config(1).scaleAmount, 1e-5f);
  // The card has grown to full size but is measured before its flight, so the later distance to
  // the button can be compared with this one.
  const mg::Vec2 start = card->GetComponent<mg::RectTransform>()->GetCanvasPosition();
  Run(0.75f);  // flying
  const mg::Vec2 target = collectionButton_->GetCanvasPosition();
  const mg::Vec2 now = card->GetComponent<mg::RectTransform>()->GetCanvasPosition();
  EXPECT_LT(mg::Length(mg::Vec3(now.x - target.x, now.y - target.y, 0)),
            mg::Length(mg::Vec3(start.x - target.x, start.y - target.y, 0)));
  Run(0.5f);
  // The finished card is back in the pool: none active, one waiting for reuse.
  EXPECT_EQ(pool_->CountsOf("MonsterCard"), (mg::Pool::Counts{0, 1}));

  // Merging into a form already collected shows no card.
  SetDesk({{0, 1}, {0, 4}});
  DragTiles(1, 4);
  EXPECT_EQ(pool_->CountsOf("MonsterCard").active, 0);
}

TEST_F(DragMergeTest, HoldingShowsTheZoneAndMarksTheHoveredTile) {
  SetDesk({{0, 3}});
  mg::GameObject* monster = Tile(3)->LiveMonster();
  // The pointer stays down over several frames, because the held state ends with the release.
  scene_->input().PointerDown(TileScreen(3));
  Frame();
  EXPECT_EQ(controller_->heldMonster(), monster);
  EXPECT_EQ(Tile(3)->monsterId, -1);  // the origin is free while held ...
  EXPECT_EQ(Profile().monsterOnDesk.size(), 1u);  // ... but the desk keeps it
  EXPECT_TRUE(controller_->_ourHeroZoneObj->activeSelf());
  scene_->input().PointerMove(TileScreen(12));
  Frame(8);
  EXPECT_EQ(controller_->hoveredTile(), Tile(12));
  EXPECT_TRUE(controller_->_cellMarkObj->activeSelf());
  EXPECT_LT(mg::Distance(controller_->_cellMarkObj->transform().position(), TilePos(12) + mg::Vec3(0, 0.01f, 0)), 1e-5f);
  EXPECT_LT(mg::Distance(monster->transform().position(), TilePos(12)), 0.05f);  // caught up with the finger
  scene_->input().PointerUp(TileScreen(12));
  Frame();
  EXPECT_FALSE(controller_->_cellMarkObj->activeSelf());
  EXPECT_FALSE(controller_->_ourHeroZoneObj->activeSelf());
  EXPECT_EQ(controller_->hoveredTile(), nullptr);
}

// Loads the desk directly instead of through SetDesk, whose half second would let the pop-in
// finish. The press must bring the monster to full scale within one frame, or it would be dragged
// around half grown.
TEST_F(DragMergeTest, PickingUpEndsARunningPopIn) {
  Profile().monsterOnDesk = {{15, 6}};
  home_->LoadPlayerMonster();
  mg::GameObject* monster = Tile(6)->LiveMonster();
  scene_->input().PointerDown(TileScreen(6));
  Frame();
  EXPECT_EQ(controller_->heldMonster(), monster);
  EXPECT_NEAR(monster->transform().localScale.x, Config(15).scaleAmount, 1e-5f);
}

TEST_F(DragMergeTest, PressesAreIgnoredOutsideThePreparation) {
  const std::vector<mg::Int2> desk{{0, 3}};
  // Each blocker is set after the desk is laid out and cleared before the next case, so that one
  // cannot hide the failure of another.
  struct Blocker {
    const char* name;
    std::function<void()> set, clear;
  } blockers[] = {
      {"popup open",
       [&] {
         auto* notice = popups_->Show<NoticePopup>(PopupType::NOTICE_POPUP);
         notice->InitData("hello", 5);
         notice->gameObject->SetActive(true);
         notice->Show();
       },
       [&] { Run(7); }},
      {"battle playing", [&] { battle_->isPlaying = true; }, [&] { battle_->isPlaying = false; }},
      {"not preparing", [&] { home_->readyToDragMonster = false; }, [&] { home_->readyToDragMonster = true; }},
  };
  for (const Blocker& b : blockers) {
    SCOPED_TRACE(b.name);
    SetDesk(desk);
    b.set();
    DragTiles(3, 5);
    EXPECT_EQ(Profile().monsterOnDesk, desk);
    // Picking up a monster sets its tile to -1, so form 0 still standing here agrees with a press
    // that was ignored.
    EXPECT_EQ(Tile(3)->monsterId, 0);
    b.clear();
  }
}

struct AutoMergeCase {
  std::vector<mg::Int2> desk, after;
};

// With three equal forms the last two pair up: tile 7 joins tile 9 and tile 3 is left over.
// "Later" means desk order, not tile number: in the last case the 15 on tile 4 joins the one on
// tile 2 as form 16, which then takes in the 16 from tile 8 and becomes 17, still on tile 2.
TEST_F(DragMergeTest, AutoMergeMergesPairsOntoTheLaterEntry) {
  const AutoMergeCase cases[] = {
      {{{0, 3}, {0, 7}}, {{1, 7}}},
      {{{0, 3}, {0, 7}, {0, 9}}, {{0, 3}, {1, 9}}},
      {{{10, 3}, {10, 7}}, {{10, 3}, {10, 7}}},
      // Passes repeat until nothing pairs: four base forms become one of form 2.
      {{{0, 0}, {0, 1}, {0, 2}, {0, 3}}, {{2, 3}}},
      {{{15, 4}, {0, 0}, {16, 8}, {0, 5}, {15, 2}}, {{17, 2}, {1, 5}}},
  };
  for (const AutoMergeCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "desk of " << c.desk.size());
    SetDesk(c.desk);
    controller_->AutoMerge();
    EXPECT_EQ(Profile().monsterOnDesk, c.after);
    for (const mg::Int2& e : c.after) {
      ASSERT_NE(Tile(e.y)->LiveMonster(), nullptr);
      // Compared exactly and before a frame has run, so a pop-in starting from zero would fail
      // here.
      EXPECT_EQ(Tile(e.y)->LiveMonster()->transform().localScale.x, Config(e.x).scaleAmount);  // at once
      EXPECT_FALSE(Tile(e.y)->LiveMonster()->GetComponent<MonsterBase>()->enabled());
    }
    Frame();
    ExpectBoardMatchesDesk();
  }
  EXPECT_EQ(pool_->CountsOf("MonsterCard").active, 0);  // no cards on auto-merge
}

}  // namespace
