/*
 * Checks the board of 40 tiles that BoardFixture builds: where the tiles stand, which of them a
 * pointer ray can hit, and the grid's two searches for a tile by the form it holds. Ids run five
 * to a row; 0 to 19 belong to the player and 20 to 39 to the enemy. Each test starts with its
 * tiles freed and writes monsterId directly, with -1 standing for a free tile in the searches.
 */
#include <gtest/gtest.h>

#include "BoardFixture.h"
#include "platform/Physics.h"

namespace {

class MapGridTest : public BoardFixture {
 protected:
  // Build() has to run before the loop, which reads grid_. Freeing the tiles leaves a test's own
  // writes as the only occupants the searches can find.
  void SetUp() override {
    BoardFixture::SetUp();
    Build();
    for (TileGrid* t : grid_->listTile) t->Free();
  }
};

TEST_F(MapGridTest, FortyTilesRowMajorWithPlayerSideFirst) {
  ASSERT_EQ(grid_->listTile.size(), 40u);
  ASSERT_EQ(grid_->listPlayerTile.size(), 20u);
  const mg::Vec3 origin = grid_->_origin;
  for (int32_t id = 0; id < 40; ++id) {
    SCOPED_TRACE(id);
    TileGrid* tile = Tile(id);
    EXPECT_EQ(tile->id, id);
    // Id 13 is row 2, column 3, so its tile is expected three spacings along x and two along z
    // from the origin.
    const int32_t row = id / 5, col = id % 5;
    const mg::Vec3 p = tile->transform().position();
    EXPECT_NEAR(p.x, origin.x + kSpacing * static_cast<float>(col), 1e-4f);
    EXPECT_NEAR(p.y, origin.y, 1e-4f);
    EXPECT_NEAR(p.z, origin.z + kSpacing * static_cast<float>(row), 1e-4f);
    EXPECT_NEAR(tile->transform().lossyScale().x, 0.1f, 1e-4f);
    EXPECT_EQ(tile->gameObject->layer, mg::Layers::kGround);
    EXPECT_TRUE(tile->gameObject->activeInHierarchy());
    const bool player = id < 20;
    EXPECT_EQ(tile->gameObject->GetComponent<mg::BoxCollider>()->enabled, player);
    EXPECT_EQ(tile->transform().parent(), player ? grid_->playerGridTransform : &grid_->transform());
    if (player) {
      EXPECT_EQ(grid_->listPlayerTile[static_cast<size_t>(id)], tile);
    }
  }
}

TEST_F(MapGridTest, PointerRaysHitPlayerTilesAndNothingElse) {
  const int mask = mg::Layers::GetMask({"Ground"});
  for (int32_t id = 0; id < 40; ++id) {
    SCOPED_TRACE(id);
    mg::RaycastHit hit;
    const bool any = mg::Physics::Raycast(cam_->ScreenPointToRay(TileScreen(id)), 100, mask, &hit);
    if (id < 20) {
      // Stops here on a miss, because the next line dereferences a collider that only a hit fills
      // in.
      ASSERT_TRUE(any);
      EXPECT_EQ(hit.collider->gameObject->GetComponent<TileGrid>(), Tile(id));
    } else {
      EXPECT_FALSE(any);
    }
  }
  // Beside the board a ray finds nothing.
  EXPECT_FALSE(mg::Physics::Raycast(cam_->ScreenPointToRay(OffBoard()), 100, mask, nullptr));
}

TEST_F(MapGridTest, BuildingAgainKeepsTheOneBoard) {
  // SetUp() has already built the board, so a second build that appended would leave 80 and 40
  // tiles.
  grid_->CreateMap();
  EXPECT_EQ(grid_->listTile.size(), 40u);
  EXPECT_EQ(grid_->listPlayerTile.size(), 20u);
}

TEST_F(MapGridTest, LowestFreePlayerTile) {
  Tile(0)->monsterId = 0;
  Tile(1)->monsterId = 15;
  EXPECT_EQ(grid_->FoundFirstTypeMatchId(-1), Tile(2));
  Tile(2)->monsterId = 0;
  Tile(3)->monsterId = 1;
  EXPECT_EQ(grid_->FoundFirstTypeMatchId(-1), Tile(4));
  // A form is found on the lowest tile holding it.
  Tile(7)->monsterId = 1;
  EXPECT_EQ(grid_->FoundFirstTypeMatchId(1), Tile(3));
  EXPECT_EQ(grid_->FoundFirstTypeMatchId(2), nullptr);
  // Full player side: the free enemy tiles do not count.
  for (int32_t id = 0; id < 20; ++id) Tile(id)->monsterId = 0;
  EXPECT_EQ(grid_->FoundFirstTypeMatchId(-1), nullptr);
}

TEST_F(MapGridTest, HighestFreeEnemyTileWalksDownToTwenty) {
  // Each pass occupies the tile it was given, so the next search must answer one id lower; after
  // 20 passes the enemy side is full.
  for (int32_t expected = 39; expected >= 20; --expected) {
    TileGrid* tile = grid_->FoundFirstTypeTileEnemyMatchId(-1);
    ASSERT_NE(tile, nullptr);
    EXPECT_EQ(tile->id, expected);
    tile->monsterId = 3;
  }
  // Free player tiles are never enemy tiles.
  EXPECT_EQ(grid_->FoundFirstTypeTileEnemyMatchId(-1), nullptr);
  Tile(25)->monsterId = 16;
  Tile(31)->monsterId = 16;
  EXPECT_EQ(grid_->FoundFirstTypeTileEnemyMatchId(16), Tile(31));
}

}  // namespace
