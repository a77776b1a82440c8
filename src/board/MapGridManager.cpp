/*
 * Lays out one grid of tiles shared by both teams and answers which tile holds a given form, where
 * -1 stands for an empty tile. CreateMap has to run before the searches can find anything. It
 * numbers tiles row by row, so a tile's id is also its index in listTile and, on the player's
 * side, in listPlayerTile. Battle code can reach the same object through BattleGround.
 */
#include "board/MapGridManager.h"

#include "board/BoardTemplates.h"
#include "board/BoardVisuals.h"
#include "board/TileGrid.h"
#include "platform/Log.h"
#include "platform/Physics.h"
#include "platform/Scene.h"

MapGridManager* MapGridManager::Instance = nullptr;

namespace {
// Four rows of five, half of the default 5 by 8 map; it has to change together with _mapSize.
constexpr int32_t kPlayerTiles = 20;
constexpr float kTileScale = 0.1f;
}  // namespace

void MapGridManager::Awake() {
  Instance = this;
  BattleGround::Instance = this;
}

void MapGridManager::OnDestroy() {
  if (Instance == this) Instance = nullptr;
  // Each registration is checked on its own, since another object may have replaced only one of
  // them.
  if (BattleGround::Instance == this) BattleGround::Instance = nullptr;
}

void MapGridManager::CreateMap() {
  if (!listTile.empty()) return;  // the board is built once
  for (int32_t r = 0; r < _mapSize.y; ++r) {
    for (int32_t c = 0; c < _mapSize.x; ++c) {
      mg::GameObject* go = scene().templates().Instantiate(BoardTemplates::kTile);
      TileGrid* tile = go ? go->GetComponent<TileGrid>() : nullptr;
      if (!tile) {
        mg::Log::Error(std::string("board: the tile template \"") + BoardTemplates::kTile +
                       "\" is missing or carries no tile; the board is not built");
        if (go) scene().Destroy(go);
        return;
      }
      mg::Transform& t = go->transform();
      t.SetParent(&transform(), false);
      t.SetPosition({_origin.x + _space.x * static_cast<float>(c), _origin.y,
                     _origin.z + _space.y * static_cast<float>(r)});
      t.localScale = mg::Vec3::One() * kTileScale;
      go->SetActive(true);
      // Row by row from the origin: row 1, column 2 gives id 1 * 5 + 2 = 7, placed 2.6 along x and
      // 1.3 along z.
      tile->id = r * _mapSize.x + c;
      BoardVisuals::DressTile(*go, tile->id < kPlayerTiles, r, c);
      listTile.push_back(tile);
      if (tile->id < kPlayerTiles) {
        // Reparenting with true keeps the world position that was just set.
        if (playerGridTransform) t.SetParent(playerGridTransform, true);
        listPlayerTile.push_back(tile);
      } else if (auto* box = go->GetComponent<mg::BoxCollider>()) {
        box->enabled = false;  // pointer rays must never land on the enemy's side
      }
    }
  }
}

TileGrid* MapGridManager::FoundFirstTypeMatchId(int32_t id) const {
  for (TileGrid* tile : listPlayerTile)
    if (tile->monsterId == id) return tile;
  return nullptr;
}

TileGrid* MapGridManager::FoundFirstTypeTileEnemyMatchId(int32_t id) const {
  // Walks down from the highest id. With 40 tiles i runs from 39 to 20 and stops before the
  // player's side; a list of 20 or fewer ends the loop at once.
  for (size_t i = listTile.size(); i-- > static_cast<size_t>(kPlayerTiles);)
    if (listTile[i]->monsterId == id) return listTile[i];
  return nullptr;
}

std::vector<BattleGround::Spot> MapGridManager::ListSpots() const {
  std::vector<Spot> spots;
  spots.reserve(listTile.size());
  for (const TileGrid* tile : listTile)
    if (tile) spots.push_back({tile->id, tile->transform().position(), tile->monsterId == -1});
  return spots;
}
