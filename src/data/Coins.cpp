/*
 * Coin arithmetic that clamps to the 64-bit limits where plain operations would overflow.
 */
#include "data/Coins.h"

#include <cmath>
#include <limits>

int64_t TruncateCoins(float value) {
  // Must come first: NaN fails both comparisons below and would reach the cast, which is undefined
  // for it.
  if (std::isnan(value)) return 0;
  // 2^63 is exactly representable as a float; INT64_MAX is not.
  constexpr float kTwoTo63 = 9223372036854775808.0f;
  if (value >= kTwoTo63) return std::numeric_limits<int64_t>::max();
  // Strict, because -2^63 itself fits in int64_t.
  if (value < -kTwoTo63) return std::numeric_limits<int64_t>::min();
  return static_cast<int64_t>(value);  // conversion truncates toward zero
}

int64_t AddCoinsSaturating(int64_t a, int64_t b) {
  int64_t sum = 0;
  // A sum overflows only when both operands share a sign, so the sign of b picks the limit.
  if (__builtin_add_overflow(a, b, &sum))
    return b > 0 ? std::numeric_limits<int64_t>::max() : std::numeric_limits<int64_t>::min();
  return sum;
}

int64_t MultiplyCoinsSaturating(int64_t a, int64_t b) {
  int64_t product = 0;
  if (__builtin_mul_overflow(a, b, &product))
    return (a < 0) == (b < 0) ? std::numeric_limits<int64_t>::max() : std::numeric_limits<int64_t>::min();
  return product;
}

int64_t PowerOfTwoTimesSaturating(int32_t exponent, int64_t factor) {
  if (exponent < 0 || factor == 0) return 0;
  // 1 << 63 does not fit in int64_t, so the shift stops at 62.
  if (exponent >= 63)
    return factor > 0 ? std::numeric_limits<int64_t>::max() : std::numeric_limits<int64_t>::min();
  return MultiplyCoinsSaturating(int64_t{1} << exponent, factor);
}
