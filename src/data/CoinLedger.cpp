/*
 * Records coin changes in a ring of 32; change 33 overwrites slot 0.
 */
#include "data/CoinLedger.h"

void CoinLedger::Add(CoinReason reason, int64_t offerId, int64_t amount, int64_t balance) {
  ++_count;
  _ring[static_cast<size_t>(_count - 1) % kKept] = {_count, reason, offerId, amount, balance};
  if (offerId != 0) _paid.insert(offerId);
}
