#pragma once
// One headless duel on the real battle code: a fresh scene with the game's
// managers, a memory store and a seeded generator; side A on the player's
// tiles and side B on the enemy's (swapped on odd seeds), tiles drawn from
// the seed; the battle runs at a fixed step until a side falls or the limit
// is reached (a draw here).
#include <cstdint>
#include <vector>

#include "data/MonsterInfo.h"

class GameContent;

class DuelRunner {
 public:
  struct Side {
    int32_t form = 0;
    int count = 1;
  };
  struct Result {
    int winner = -1;  // 0: side A, 1: side B, -1: a draw
    double seconds = 0;
  };

  static constexpr float kStep = 1.0f / 60.0f;

  // `level` is the player's level progress (the centaur and the coin pay
  // read it); `limit` the battle time limit in seconds.
  DuelRunner(const GameContent& content, int32_t level, float limit);
  Result Run(Side a, Side b, uint64_t seed) const;
  // A whole board: the player's placements (tiles 0-19) against the enemy's
  // (20-39, with their bonuses). Side A is the player. `coins` starts the
  // player's purse and holds it after the fight (hits pay).
  Result Fight(const std::vector<MonsterInfo>& player, const std::vector<MonsterInfo>& enemies, uint64_t seed,
               int64_t* coins) const;

 private:
  const GameContent& content_;
  int32_t level_;
  float limit_;
};
