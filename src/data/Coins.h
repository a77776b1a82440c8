#pragma once
// Coin arithmetic. Amounts are computed in single precision and truncated
// toward zero; amounts past the 64-bit range saturate instead of wrapping.
#include <cstdint>

// `value` truncated toward zero; INT64_MAX / INT64_MIN beyond the range, 0 for NaN.
int64_t TruncateCoins(float value);

// a + b, held at INT64_MAX / INT64_MIN instead of wrapping.
int64_t AddCoinsSaturating(int64_t a, int64_t b);

// a × b, held at INT64_MAX / INT64_MIN instead of overflowing. Every coin
// product (a prize multiplier, a doubled claim, a doubled price) goes through it.
int64_t MultiplyCoinsSaturating(int64_t a, int64_t b);

// 2^exponent × factor, saturated like MultiplyCoinsSaturating; a negative
// exponent gives 0 (a shift past 63 bits or below 0 is never evaluated).
int64_t PowerOfTwoTimesSaturating(int32_t exponent, int64_t factor);
