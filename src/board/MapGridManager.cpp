#include "board/MapGridManager.h"

#include "board/TileGrid.h"

MapGridManager* MapGridManager::Instance = nullptr;

void MapGridManager::Awake() { Instance = this; }
void MapGridManager::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}
void MapGridManager::CreateMap() {}
TileGrid* MapGridManager::FoundFirstTypeMatchId(int32_t) const { return nullptr; }
TileGrid* MapGridManager::FoundFirstTypeTileEnemyMatchId(int32_t) const { return nullptr; }
