#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "ui/FormatStringUltilities.h"

namespace {

struct Case {
  int64_t num;
  const char* text;
};

TEST(FormatCoinToKMB, TheDesignTable) {
  const Case cases[] = {
      {0, "0"},
      {999, "999"},
      {-999, "-999"},
      {1'000, "1K"},
      {1'234, "1.2K"},
      {15'678, "15.7K"},
      {-1'500, "-1.5K"},
      {999'999, "1000K"},
      {1'000'000, "1M"},
      {1'234'567, "1.23M"},
      {999'999'999, "1000M"},
      {1'000'000'000, "1B"},
      {1'234'567'890, "1.235B"},
      {5'000'000'000'000, "5000B"},
  };
  for (const Case& c : cases) EXPECT_EQ(FormatStringUltilities::FormatCoinToKMB(c.num), c.text) << c.num;
}

TEST(FormatCoinToKMB, BoundariesRoundingAndNegatives) {
  const Case cases[] = {
      // Each unit starts one past the largest amount of the smaller one, on both signs.
      {-1'000, "-1K"},
      {-999'999, "-1000K"},
      {-1'000'000, "-1M"},
      {-999'999'999, "-1000M"},
      {-1'000'000'000, "-1B"},
      // Halves round away from zero; just below a half rounds down.
      {1'250, "1.3K"},
      {-1'250, "-1.3K"},
      {1'249, "1.2K"},
      {1'005'000, "1.01M"},
      {1'004'999, "1M"},
      {2'000'500'000, "2.001B"},
      // A zero inside the decimals is kept, only trailing ones go.
      {1'050'000, "1.05M"},
      {1'001'000'000, "1.001B"},
      {1'010'000'000, "1.01B"},
      {-7, "-7"},
  };
  for (const Case& c : cases) EXPECT_EQ(FormatStringUltilities::FormatCoinToKMB(c.num), c.text) << c.num;
}

TEST(FormatCoinToKMB, ExtremesOfTheRange) {
  // 9,223,372,036,854,775,807 and -...808: exact digits, no overflow in rounding.
  EXPECT_EQ(FormatStringUltilities::FormatCoinToKMB(std::numeric_limits<int64_t>::max()),
            "9223372036.855B");
  EXPECT_EQ(FormatStringUltilities::FormatCoinToKMB(std::numeric_limits<int64_t>::min()),
            "-9223372036.855B");
}

}  // namespace
