#pragma once
// The recent changes of the coin count, each with its reason and the offer it
// belongs to, and the offers that have paid in this run. An offer is one
// popup's promise (a result, a reward popup, a chest, an offline offer, a free
// gift, a wheel spin) under an id from the profile's counter; it pays at most
// once, whichever of its buttons pays.
#include <array>
#include <cstddef>
#include <cstdint>
#include <unordered_set>

#include "data/CoinReason.h"

class CoinLedger {
 public:
  static constexpr size_t kKept = 32;  // entries kept; older ones drop out

  struct Entry {
    int64_t n = 0;        // 1 for the first change of the run
    CoinReason reason = CoinReason::PURCHASE;
    int64_t offerId = 0;  // 0: the change belongs to no offer
    int64_t amount = 0;   // the change actually made (after the 64-bit limits)
    int64_t balance = 0;  // the count after it
  };

  void Add(CoinReason reason, int64_t offerId, int64_t amount, int64_t balance);
  bool HasPaid(int64_t offerId) const { return _paid.count(offerId) != 0; }

  // The kept entries, oldest first.
  template <class F>
  void ForEach(F&& f) const {
    const size_t count = static_cast<size_t>(_count);
    const size_t kept = count < kKept ? count : kKept;
    for (size_t i = 0; i < kept; ++i) f(_ring[(count - kept + i) % kKept]);
  }
  int64_t count() const { return _count; }

 private:
  std::array<Entry, kKept> _ring{};
  int64_t _count = 0;
  std::unordered_set<int64_t> _paid;
};
