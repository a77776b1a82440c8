/*
 * Checks the easing curves against a table of expected values, at both ends of their time range,
 * and through their names. The table test samples each listed curve at four times and then makes
 * sure that no curve lacks a row. The other tests walk the enum by number, so they also take in
 * curves added later.
 */
#include <gtest/gtest.h>

#include <array>
#include <set>

#include "platform/Ease.h"

using namespace mg;

namespace {

// Expected values computed apart from the code, in double precision, from the
// published curve formulas; the points reach every branch of the bounce.
struct EaseCase {
  Ease ease;
  // Values may leave the range 0 to 1: the back and elastic curves undershoot or overshoot on
  // purpose.
  std::array<float, 4> at;  // at t = 0.2, 0.5, 0.7, 0.95
};

// InQuad at 0.2 is 0.2 * 0.2 = 0.04, OutQuad is 1 - 0.8 * 0.8 = 0.36, and InOutQuad is 2 * 0.04 =
// 0.08.
const EaseCase kCases[] = {
      {Ease::Linear, {0.200000f, 0.500000f, 0.700000f, 0.950000f}},
      {Ease::InSine, {0.048943f, 0.292893f, 0.546010f, 0.921541f}},
      {Ease::OutSine, {0.309017f, 0.707107f, 0.891007f, 0.996917f}},
      {Ease::InOutSine, {0.095492f, 0.500000f, 0.793893f, 0.993844f}},
      {Ease::InQuad, {0.040000f, 0.250000f, 0.490000f, 0.902500f}},
      {Ease::OutQuad, {0.360000f, 0.750000f, 0.910000f, 0.997500f}},
      {Ease::InOutQuad, {0.080000f, 0.500000f, 0.820000f, 0.995000f}},
      {Ease::InCubic, {0.008000f, 0.125000f, 0.343000f, 0.857375f}},
      {Ease::OutCubic, {0.488000f, 0.875000f, 0.973000f, 0.999875f}},
      {Ease::InOutCubic, {0.032000f, 0.500000f, 0.892000f, 0.999500f}},
      {Ease::InQuart, {0.001600f, 0.062500f, 0.240100f, 0.814506f}},
      {Ease::OutQuart, {0.590400f, 0.937500f, 0.991900f, 0.999994f}},
      {Ease::InOutQuart, {0.012800f, 0.500000f, 0.935200f, 0.999950f}},
      {Ease::InQuint, {0.000320f, 0.031250f, 0.168070f, 0.773781f}},
      {Ease::OutQuint, {0.672320f, 0.968750f, 0.997570f, 1.000000f}},
      {Ease::InOutQuint, {0.005120f, 0.500000f, 0.961120f, 0.999995f}},
      {Ease::InExpo, {0.003906f, 0.031250f, 0.125000f, 0.707107f}},
      {Ease::OutExpo, {0.750000f, 0.968750f, 0.992188f, 0.998619f}},
      {Ease::InOutExpo, {0.007812f, 0.500000f, 0.968750f, 0.999023f}},
      {Ease::InCirc, {0.020204f, 0.133975f, 0.285857f, 0.687750f}},
      {Ease::OutCirc, {0.600000f, 0.866025f, 0.953939f, 0.998749f}},
      {Ease::InOutCirc, {0.041742f, 0.500000f, 0.900000f, 0.997494f}},
      {Ease::InBack, {-0.046451f, -0.087698f, 0.092868f, 0.780591f}},
      {Ease::OutBack, {0.705802f, 1.087697f, 1.080200f, 1.003916f}},
      {Ease::InOutBack, {-0.092556f, 0.500000f, 1.078833f, 1.011177f}},
      {Ease::InBounce, {0.060000f, 0.234375f, 0.319375f, 0.981094f}},
      {Ease::OutBounce, {0.302500f, 0.765625f, 0.930625f, 0.984531f}},
      {Ease::InOutBounce, {0.113750f, 0.500000f, 0.955000f, 0.994062f}},
      {Ease::InElastic, {-0.001953f, -0.015625f, 0.125000f, 0.353553f}},
      {Ease::OutElastic, {1.125000f, 1.015625f, 1.003906f, 0.999309f}},
      {Ease::InOutElastic, {-0.003906f, 0.500000f, 0.976061f, 0.999023f}},
};

TEST(Ease, MatchesItsFormula) {
  // These times must stay in step with the columns of the table.
  const float ts[4] = {0.2f, 0.5f, 0.7f, 0.95f};
  std::set<Ease> covered;
  for (const EaseCase& c : kCases) {
    covered.insert(c.ease);
    for (int i = 0; i < 4; ++i)
      EXPECT_NEAR(Evaluate(c.ease, ts[i]), c.at[i], 2e-5f) << EaseName(c.ease) << " at " << ts[i];
  }
  // The set counts a repeated row once, so a duplicate cannot hide a missing curve.
  EXPECT_EQ(static_cast<int>(covered.size()), kEaseCount) << "a curve without expected values";
}

TEST(Ease, EveryCurveStartsAtZeroEndsAtOneAndClampsTime) {
  // The cast relies on the enum running from 0 to kEaseCount - 1 without gaps.
  for (int i = 0; i < kEaseCount; ++i) {
    Ease e = static_cast<Ease>(i);
    // The tolerance is tight enough to catch a bare exponential: 2^-10 at time 0 is about 0.00098,
    // not 0.
    EXPECT_NEAR(Evaluate(e, 0.0f), 0.0f, 1e-6f) << EaseName(e);
    EXPECT_NEAR(Evaluate(e, 1.0f), 1.0f, 1e-6f) << EaseName(e);
    // Compared exactly, because time outside the range must give the very value of the nearer end.
    EXPECT_EQ(Evaluate(e, -0.5f), Evaluate(e, 0.0f)) << EaseName(e);
    EXPECT_EQ(Evaluate(e, 1.5f), Evaluate(e, 1.0f)) << EaseName(e);
  }
}

TEST(Ease, NamesReadBack) {
  for (int i = 0; i < kEaseCount; ++i) {
    // Starts as Linear, so for any other curve a parse that reports success without storing a
    // result is caught.
    Ease e = static_cast<Ease>(i), read = Ease::Linear;
    ASSERT_TRUE(ParseEase(EaseName(e), read)) << EaseName(e);
    EXPECT_EQ(read, e);
  }
  // A failed parse must leave the caller's value alone, so a default set beforehand survives an
  // unknown name.
  Ease untouched = Ease::OutBack;
  EXPECT_FALSE(ParseEase("outbounce", untouched));  // names are case-sensitive, as written
  EXPECT_FALSE(ParseEase("", untouched));
  EXPECT_EQ(untouched, Ease::OutBack);
}

}  // namespace
