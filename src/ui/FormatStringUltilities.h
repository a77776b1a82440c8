#pragma once
// Coin amounts as short text: 1234 -> "1.2K", 1234567 -> "1.23M", 1234567890 -> "1.235B".
#include <cstdint>
#include <string>

class FormatStringUltilities {
 public:
  // Thousands with up to 1 decimal, millions with up to 2, billions with up to
  // 3; trailing zero decimals dropped; the last shown digit rounded to nearest,
  // halves away from zero. |num| <= 999 is written in full.
  static std::string FormatCoinToKMB(int64_t num);
};
