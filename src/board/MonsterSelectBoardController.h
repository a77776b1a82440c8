#pragma once
// Drag, drop, merge and swap of the player's monsters on the board.
#include <cstdint>

#include "platform/Event.h"
#include "platform/GameObject.h"
#include "platform/Handle.h"
#include "platform/Math.h"

class TileGrid;

class MonsterSelectBoardController : public mg::Behaviour {
 public:
  static MonsterSelectBoardController* Instance;  // for the HUD's auto-merge control

  mg::GameObject* _ourHeroZoneObj = nullptr;
  mg::GameObject* _cellMarkObj = nullptr;

  // What happened on the board, for the view to show.
  mg::Event<bool> onHoldChanged;  // a monster was picked up (true) or let go (false)
  mg::Event<int32_t> onNewForm;   // a merge made a form the collection lacked

  // Pointer rays reach this far, on the tiles' layer only.
  static constexpr float kRayLength = 100.0f;
  // A tile with this id is never a destination for a move.
  static constexpr int32_t kReservedTileId = 100;

  void Awake() override;
  void OnDestroy() override;
  void Update() override;
  void AutoMerge();
  // The tile under a drag, for the renderer's highlight; nullptr when none.
  TileGrid* hoveredTile() const;
  // The monster being dragged, or nullptr.
  mg::GameObject* heldMonster() const { return _onHoldMonster.Get(); }

 private:
  bool CanMerge() const;
  TileGrid* TileUnderPointer(mg::Vec3* hitPoint) const;
  void PickUp();
  void Drop(TileGrid* target);
  void Move(TileGrid* target, mg::GameObject* held);
  void Merge(TileGrid* target, mg::GameObject* held);
  void Swap(TileGrid* target, mg::GameObject* held);
  void BackToOrigin(mg::GameObject* held);
  bool MergePair(size_t a, size_t c);
  void ClearHold();

  mg::ObjectHandle _onHoldMonster;
  int32_t _onHoldMonsterId = -1;  // -1: nothing held
  TileGrid* _lastTileMouseDown = nullptr;
  TileGrid* _hoveredTile = nullptr;
};
