#pragma once
// Paying reward entries, the one way every screen does it: an offer's coins
// and monsters through the player manager's PayOffer (one ledger entry, the
// coin-change event, one save; an offer that has paid pays nothing), monsters
// into the collection (nothing is placed on the board), chests set aside for
// the chest popup.
#include <cstdint>
#include <vector>

#include "data/CoinReason.h"
#include "data/RewardConfig.h"

class RewardPayout {
 public:
  // Pays the coins (summed) and monsters of `rewards` as offer `offerId` and
  // puts its chests, unpaid and in order, into `chests`. False, with nothing
  // paid and no chests, when that offer has paid before.
  static bool PayAll(const std::vector<RewardConfig>& rewards, int64_t offerId, CoinReason reason,
                     std::vector<RewardConfig>* chests);
  // Pays the gifts of an opened chest (coins summed, monsters) as offer `offerId`.
  static bool PayGifts(const std::vector<RewardDetailInfo>& gifts, int64_t offerId);
  // The gifts of the chests, each drawn once, concatenated in chest order.
  static std::vector<RewardDetailInfo> DrawChests(const std::vector<RewardConfig>& chests);
  static bool PayCoins(int64_t amount, int64_t offerId, CoinReason reason);
  static int64_t NewOfferId();
};
