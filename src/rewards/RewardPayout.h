#pragma once
// Paying reward entries, the one way every screen does it: coins through the
// player manager's coin property (the coin-change event fires, the profile is
// saved), monsters into the collection (nothing is placed on the board),
// chests set aside for the chest popup.
#include <cstdint>
#include <vector>

#include "data/RewardConfig.h"

class RewardPayout {
 public:
  // Pays the coins and monsters of `rewards` in list order and returns the
  // chests, unpaid, in the same order. Saves the profile once at the end, so
  // a monster survives the game being killed right after (adding one to the
  // collection saves nothing by itself).
  static std::vector<RewardConfig> PayAll(const std::vector<RewardConfig>& rewards);
  // The gifts of the chests, each drawn once, concatenated in chest order.
  static std::vector<RewardDetailInfo> DrawChests(const std::vector<RewardConfig>& chests);
  static void PayCoins(int64_t amount);
  static void AddMonster(int32_t formId);
  static void Save();
};
