#pragma once
// The board's tiles as the battle sees them: where each stands and whether a
// monster stands on it. The board is the ground; units that move to a tile
// (the dark elf's blink) ask here, never the board itself.
#include <cstdint>
#include <vector>

#include "platform/Math.h"

class BattleGround {
 public:
  struct Spot {
    int32_t id = -1;  // the tile id
    mg::Vec3 position;
    bool empty = false;
  };

  static BattleGround* Instance;  // the scene's board while it lives

  // Every tile, in id order.
  static std::vector<Spot> Spots() { return Instance ? Instance->ListSpots() : std::vector<Spot>{}; }

 protected:
  BattleGround() = default;
  ~BattleGround() = default;
  virtual std::vector<Spot> ListSpots() const = 0;
};
