#include "board/MonsterSelectBoardController.h"

MonsterSelectBoardController* MonsterSelectBoardController::Instance = nullptr;

void MonsterSelectBoardController::Awake() { Instance = this; }
void MonsterSelectBoardController::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}
void MonsterSelectBoardController::Update() {}
void MonsterSelectBoardController::CreateMonsterCard(int32_t) {}
void MonsterSelectBoardController::AutoMerge() {}
TileGrid* MonsterSelectBoardController::hoveredTile() const { return nullptr; }
