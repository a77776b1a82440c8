#include "ui/FormatStringUltilities.h"

namespace {

// `magnitude` in units of `unit`, rounded to `decimals` places, trailing zeros dropped.
std::string Scaled(uint64_t magnitude, uint64_t unit, int decimals, const char* suffix) {
  uint64_t place = 1;
  for (int i = 0; i < decimals; ++i) place *= 10;
  const uint64_t step = unit / place;
  // No overflow: magnitude <= 2^63 and step / 2 is far below 2^63.
  const uint64_t shown = (magnitude + step / 2) / step;
  std::string text = std::to_string(shown / place);
  uint64_t fraction = shown % place;
  int digits = decimals;
  while (digits > 0 && fraction % 10 == 0) {
    fraction /= 10;
    --digits;
  }
  if (digits > 0) {
    std::string f = std::to_string(fraction);
    text += '.' + std::string(static_cast<size_t>(digits) - f.size(), '0') + f;
  }
  return text + suffix;
}

}  // namespace

std::string FormatStringUltilities::FormatCoinToKMB(int64_t num) {
  // Work on the magnitude as unsigned so INT64_MIN has one too.
  const bool negative = num < 0;
  const uint64_t magnitude = negative ? 0 - static_cast<uint64_t>(num) : static_cast<uint64_t>(num);
  std::string text;
  if (magnitude > 999'999'999)
    text = Scaled(magnitude, 1'000'000'000, 3, "B");
  else if (magnitude > 999'999)
    text = Scaled(magnitude, 1'000'000, 2, "M");
  else if (magnitude > 999)
    text = Scaled(magnitude, 1'000, 1, "K");
  else
    text = std::to_string(magnitude);
  return negative ? "-" + text : text;
}
