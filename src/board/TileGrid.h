#pragma once
// One board tile.
#include <cstdint>

#include "platform/GameObject.h"

class TileGrid : public mg::Behaviour {
 public:
  int32_t id = 0;
  int32_t monsterId = -1;                  // form standing here; -1 = free
  mg::GameObject* monsterOnTile = nullptr; // valid while monsterId != -1 (board code keeps them in step)
};
