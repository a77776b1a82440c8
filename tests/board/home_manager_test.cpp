/*
 * Checks how the home stage fills the board and hands it to the battle: the level on the enemy
 * tiles 20 to 39, the desk on the player tiles 0 to 19. Build() runs the first frame, so the level
 * already stands when a test begins. Player monsters come from LoadPlayerMonster, join their team
 * when the fight starts, and are rebuilt from the desk by ReloadGameDesk.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "BoardFixture.h"

namespace {

class HomeManagerTest : public BoardFixture {
 protected:
  void SetUp() override {
    BoardFixture::SetUp();
    Build();
  }
  // Null when the tile has no live monster, so callers check the result before using it.
  MonsterBase* UnitOn(int32_t tileId) {
    mg::GameObject* go = Tile(tileId)->LiveMonster();
    return go ? go->GetComponent<MonsterBase>() : nullptr;
  }
};

TEST_F(HomeManagerTest, FirstFrameLaysOutTheLevelFacingThePlayer) {
  EXPECT_TRUE(home_->readyToDragMonster);
  const auto& level = Content().levelConfigs.at(0).monstersInfo;
  ASSERT_FALSE(level.empty());
  ASSERT_EQ(team1_->listUnit.size(), level.size());
  // The team list keeps the order of the level record, so one index serves both.
  for (size_t i = 0; i < level.size(); ++i) {
    SCOPED_TRACE(i);
    const MonsterInfo& info = level[i];
    TileGrid* tile = Tile(info.tileId);
    EXPECT_EQ(tile->monsterId, info.monsterId);
    MonsterBase* unit = team1_->listUnit[i].Get();
    ASSERT_NE(unit, nullptr);
    EXPECT_EQ(tile->monsterOnTile, unit->gameObject);
    EXPECT_EQ(unit->team(), team1_);
    EXPECT_FALSE(unit->enabled());  // no battle behaviour on the board
    EXPECT_TRUE(unit->gameObject->activeSelf());
    EXPECT_EQ(unit->monsterData->id, info.monsterId);
    mg::Transform& t = unit->transform();
    EXPECT_EQ(t.localScale.x, Config(info.monsterId).scaleAmount);  // at once, no pop-in
    EXPECT_NEAR(t.forward().z, -1.0f, 1e-4f);
    EXPECT_NEAR(mg::Distance(t.position(), TilePos(info.tileId)), 0.0f, 1e-4f);
  }
  // Enemy tiles that the level does not name must stay empty.
  for (int32_t id = 20; id < 40; ++id) {
    const bool placed = std::any_of(level.begin(), level.end(), [&](const MonsterInfo& m) { return m.tileId == id; });
    if (!placed) {
      EXPECT_EQ(Tile(id)->monsterId, -1) << id;
    }
  }
}

TEST_F(HomeManagerTest, PlayerMonstersPopInSpinningOnce) {
  Profile().monsterOnDesk = {{0, 3}, {15, 7}};
  home_->LoadPlayerMonster();
  MonsterBase* ranged = UnitOn(3);
  ASSERT_NE(ranged, nullptr);
  EXPECT_EQ(Tile(7)->monsterId, 15);
  EXPECT_EQ(ranged->team(), team0_);
  EXPECT_FALSE(ranged->enabled());
  EXPECT_TRUE(team0_->listUnit.empty());  // the fight fills the team
  mg::Transform& t = ranged->transform();
  EXPECT_EQ(t.localScale.x, 0.0f);

  // Half of the 0.5 s pop-in: 8 of 16 frames.
  Run(0.25f);
  EXPECT_GT(t.localScale.x, 0.0f);
  EXPECT_LT(t.localScale.x, Config(0).scaleAmount);
  // For a turn about the vertical axis, forward z is the cosine of the angle, so below 0.5 means
  // more than 60 degrees from the final facing. A rotation that took the shortest path to a full
  // turn would not move at all and would stay at 1.
  EXPECT_LT(t.forward().z, 0.5f);  // well into its turn, not taking the short way home
  Run(0.25f);
  EXPECT_NEAR(t.localScale.x, Config(0).scaleAmount, 1e-5f);
  EXPECT_NEAR(t.forward().z, 1.0f, 1e-4f);
}

// Form 99 has no config. Its tile stays free, yet the entry remains in the profile, so loading
// does not lose the player's data.
TEST_F(HomeManagerTest, DeskEntryOfAnUnknownFormIsSkippedAndKept) {
  Profile().monsterOnDesk = {{0, 2}, {99, 5}};
  home_->LoadPlayerMonster();
  EXPECT_EQ(Tile(2)->monsterId, 0);
  EXPECT_EQ(Tile(5)->monsterId, -1);
  EXPECT_EQ(Tile(5)->monsterOnTile, nullptr);
  EXPECT_EQ(Profile().monsterOnDesk.size(), 2u);
}

// The desk lists tiles 9, 2, 5, but the team is filled as 2, 5, 9.
TEST_F(HomeManagerTest, FightTakesTheOccupiedTilesInTileOrder) {
  SetDesk({{15, 9}, {0, 2}, {0, 5}});
  home_->OnClickFight();
  EXPECT_FALSE(home_->readyToDragMonster);
  EXPECT_TRUE(battle_->isPlaying);
  ASSERT_EQ(team0_->listUnit.size(), 3u);
  EXPECT_EQ(team0_->listUnit[0].Get(), UnitOn(2));
  EXPECT_EQ(team0_->listUnit[1].Get(), UnitOn(5));
  EXPECT_EQ(team0_->listUnit[2].Get(), UnitOn(9));
  for (TeamManager* team : {team0_, team1_})
    for (auto& ref : team->listUnit) {
      ASSERT_TRUE(ref);
      EXPECT_TRUE(ref->enabled());
      EXPECT_EQ(ref->state(), MonsterBase::MonsterState::MOVING);
    }
}

// The stage must stay in preparation, or the player could no longer drag monsters.
TEST_F(HomeManagerTest, FightWithAnEmptyDeskDoesNothing) {
  home_->OnClickFight();
  EXPECT_TRUE(home_->readyToDragMonster);
  EXPECT_FALSE(battle_->isPlaying);
  EXPECT_TRUE(team0_->listUnit.empty());
}

TEST_F(HomeManagerTest, ReloadAfterABattleRebuildsBothSides) {
  SetDesk({{0, 0}, {15, 1}, {0, 2}});
  home_->OnClickFight();
  // The battle: one of ours died and is gone, the others survived; a monster
  // the player then bought stands on no team list.
  mg::GameObject* fallen = Tile(1)->LiveMonster();
  scene_->Destroy(fallen);
  Frame();
  // The end of the battle is set by hand instead of being played out. The desk still lists the
  // fallen monster on tile 1, so the reload has to bring it back.
  battle_->isPlaying = false;
  battle_->lastestGameState = 1;
  Profile().coin = 1'000'000;
  home_->OnClickBuyRange();
  // Handles can still be asked whether their object lives after it is destroyed, which raw
  // pointers cannot.
  std::vector<mg::ObjectHandle> before;
  for (mg::GameObject* go : LiveMonsters()) before.push_back(go->handle());

  home_->ReloadGameDesk();
  // Checked before the next frame: the tiles must already point to the new monsters, at scale
  // zero, and not to the old ones.
  for (const mg::Int2& e : Profile().monsterOnDesk) {
    EXPECT_EQ(Tile(e.y)->monsterId, e.x);
    ASSERT_NE(Tile(e.y)->LiveMonster(), nullptr);
    EXPECT_EQ(Tile(e.y)->LiveMonster()->transform().localScale.x, 0.0f);  // popping in again
  }
  // Destroyed objects go away during the frame, so the old handles are tested after it.
  Frame();
  for (mg::ObjectHandle h : before) EXPECT_FALSE(h.Alive());
  EXPECT_TRUE(home_->readyToDragMonster);
  const size_t enemies = Content().levelConfigs.at(0).monstersInfo.size();
  EXPECT_EQ(LiveMonsters().size(), Profile().monsterOnDesk.size() + enemies);
  EXPECT_EQ(team1_->listUnit.size(), enemies);
  // The survivors must not stay listed, since the next fight fills the team again from the tiles.
  EXPECT_TRUE(team0_->listUnit.empty());
}

}  // namespace
