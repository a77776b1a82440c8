#pragma once
// Drag, drop, merge and swap of the player's monsters on the board.
#include <cstdint>

#include "platform/GameObject.h"

class TileGrid;

class MonsterSelectBoardController : public mg::Behaviour {
 public:
  static MonsterSelectBoardController* Instance;  // for the HUD's auto-merge control

  mg::GameObject* _ourHeroZoneObj = nullptr;
  mg::GameObject* _cellMarkObj = nullptr;

  void Awake() override;
  void OnDestroy() override;
  void Update() override;
  void CreateMonsterCard(int32_t monsterId);
  void AutoMerge();
  // The tile under a drag, for the renderer's highlight; nullptr when none.
  TileGrid* hoveredTile() const;
};
