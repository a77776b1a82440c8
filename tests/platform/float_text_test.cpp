// Our float text must agree with the standard library's to_chars/from_chars
// wherever that library has them (the desktop), digit for digit.
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>

#include "platform/FloatText.h"

namespace {

// The result is not null-terminated; the returned pointer marks its end. 64 bytes are ample, as
// the shortest text of a double takes at most 24 characters.
template <class T>
std::string Ours(T v) {
  char buf[64];
  auto r = mg::FloatToChars(buf, buf + sizeof buf, v);
  return std::string(buf, r.ptr);
}

// Called without a format or precision, to_chars picks the shortest text that reads back to the
// same value, fixed or scientific.
template <class T>
std::string Standard(T v) {
  char buf[64];
  auto r = std::to_chars(buf, buf + sizeof buf, v);
  return std::string(buf, r.ptr);
}

// Copies the bytes, as a pointer cast would break the aliasing rules. Bits must be as wide as T.
template <class T, class Bits>
T FromBits(Bits b) {
  T v;
  std::memcpy(&v, &b, sizeof v);
  return v;
}

TEST(FloatText, PrintsTheStandardShortestText) {
  // Includes values that change when stored: 123456789.0f becomes 123456792, and 1e-45f the
  // smallest subnormal.
  const float floats[] = {0.3f, 1, 0.70000005f, 100, 1e6f, 1234567, 16777216, 123456789.0f, 1e-5f, 1e-4f,
                          1.5e-7f, 0.1f, 2.5f, -0.0f, 0, -3.25f, 1e38f, 1e-45f,
                          std::numeric_limits<float>::max(), std::numeric_limits<float>::min(),
                          std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity()};
  for (float f : floats) EXPECT_EQ(Ours(f), Standard(f)) << Standard(f);
  const double doubles[] = {0.1, 1e22, 1e21, 123456789012345678.0, 5e-324, 1.7976931348623157e308, 2.5,
                            100, 1e-7, 0.000123, 1.0 / 3, -1e100};
  for (double d : doubles) EXPECT_EQ(Ours(d), Standard(d)) << Standard(d);

  // A sweep over bit patterns of every magnitude.
  std::mt19937_64 random(7);
  // Random bits spread the exponents evenly, where random values would crowd into a few
  // magnitudes. The fixed seed makes a failure repeatable.
  for (int i = 0; i < 200000; ++i) {
    float f = FromBits<float>(static_cast<uint32_t>(random()));
    // The text of a NaN is left to each implementation, so it cannot be compared.
    if (std::isnan(f)) continue;
    // Stops at the first mismatch instead of reporting thousands.
    ASSERT_EQ(Ours(f), Standard(f));
    double d = FromBits<double>(random());
    if (std::isnan(d)) continue;
    ASSERT_EQ(Ours(d), Standard(d));
  }
}

TEST(FloatText, ReadsWhatTheStandardReads) {
  // Text, then how much of it the standard reader takes and what it makes of it.
  const char* texts[] = {"1",    "-2.5", "+1",  " 1",   "1e5",  "1e",     "1e+",    ".5",   "5.",  ".",
                         "-",    "",     "inf", "-INF", "infinity", "infx", "nan",  "nan(12)", "nan(", "0x10",
                         "1e99", "1e-99", "3.4028236e38", "1.0e-46", "12abc", "1.5e3.2", "--1", "e5"};
  for (const char* t : texts) {
    const char* end = t + std::strlen(t);
    // from_chars leaves its output alone on failure, so a reader that writes anyway no longer
    // matches the other 42.
    float a = 42, b = 42;
    auto ra = mg::FloatFromChars(t, end, a);
    auto rb = std::from_chars(t, end, b);
    EXPECT_EQ(ra.ec, rb.ec) << '"' << t << '"';
    // Checks how much was taken: "1e" stops after the "1", "12abc" after the "12".
    EXPECT_EQ(ra.ptr - t, rb.ptr - t) << '"' << t << '"';
    if (!std::isnan(b)) {
      EXPECT_EQ(a, b) << '"' << t << '"';
    }
    // Read again as double, since the range differs: 3.4028236e38 overflows a float but fits here.
    double c = 42, d = 42;
    auto rc = mg::FloatFromChars(t, end, c);
    auto rd = std::from_chars(t, end, d);
    EXPECT_EQ(rc.ec, rd.ec) << '"' << t << '"';
    EXPECT_EQ(rc.ptr - t, rd.ptr - t) << '"' << t << '"';
    if (!std::isnan(d)) {
      EXPECT_EQ(c, d) << '"' << t << '"';
    }
  }
}

TEST(FloatText, RefusesABufferTooSmall) {
  // "0.125" needs five characters.
  char buf[3];
  auto r = mg::FloatToChars(buf, buf + sizeof buf, 0.125f);
  EXPECT_EQ(r.ec, std::errc::value_too_large);
}

}  // namespace
