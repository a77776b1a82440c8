#pragma once
// One board tile.
#include <cstdint>

#include "platform/GameObject.h"
#include "platform/Handle.h"

class TileGrid : public mg::Behaviour {
 public:
  int32_t id = 0;
  int32_t monsterId = -1;                  // form standing here; -1 = free
  mg::GameObject* monsterOnTile = nullptr; // valid while monsterId != -1 (board code keeps them in step)

  // Puts a monster on the tile, or frees it (-1, nullptr).
  void SetMonster(int32_t formId, mg::GameObject* monster);
  void Free() { SetMonster(-1, nullptr); }
  // The monster's object while it still exists: units that died in battle are
  // destroyed while their tile still names them.
  mg::GameObject* LiveMonster() const { return _monsterHandle.Get(); }

 private:
  mg::ObjectHandle _monsterHandle;
};
