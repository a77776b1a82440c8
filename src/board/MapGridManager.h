#pragma once
// Builds the board once and answers tile searches.
#include <vector>

#include "battle/BattleGround.h"
#include "platform/GameObject.h"
#include "platform/Json.h"
#include "platform/Math.h"

class TileGrid;

class MapGridManager : public mg::Behaviour, public BattleGround {
 public:
  static MapGridManager* Instance;

  mg::Int2 _mapSize{5, 8};           // tiles per row, rows
  mg::Vec2 _space{1.3f, 1.3f};       // spacing within a row, between rows
  mg::Vec3 _origin;                  // the tile template's position: the board's origin
  mg::Transform* playerGridTransform = nullptr;
  std::vector<TileGrid*> listTile;
  std::vector<TileGrid*> listPlayerTile;

  void Awake() override;
  void OnDestroy() override;
  void CreateMap();
  TileGrid* FoundFirstTypeMatchId(int32_t id) const;
  TileGrid* FoundFirstTypeTileEnemyMatchId(int32_t id) const;

 private:
  std::vector<Spot> ListSpots() const override;
};
