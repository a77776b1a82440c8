#include "data/Coins.h"

#include <cmath>
#include <limits>

int64_t TruncateCoins(float value) {
  if (std::isnan(value)) return 0;
  // 2^63 is exactly representable as a float; INT64_MAX is not.
  constexpr float kTwoTo63 = 9223372036854775808.0f;
  if (value >= kTwoTo63) return std::numeric_limits<int64_t>::max();
  if (value < -kTwoTo63) return std::numeric_limits<int64_t>::min();
  return static_cast<int64_t>(value);  // conversion truncates toward zero
}

int64_t AddCoinsSaturating(int64_t a, int64_t b) {
  int64_t sum = 0;
  if (__builtin_add_overflow(a, b, &sum))
    return b > 0 ? std::numeric_limits<int64_t>::max() : std::numeric_limits<int64_t>::min();
  return sum;
}
