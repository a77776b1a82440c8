#include "platform/Random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <set>
#include <vector>

using namespace mg;

namespace {

// Seeds whose first draw is the generator's largest and smallest 24-bit value,
// found once by search: the ends of the float ranges, reached by construction.
constexpr uint64_t kSeedFirstValueOne = 581291;
constexpr uint64_t kSeedFirstValueZero = 4994951;

TEST(Random, ASeedGivesTheSameSequenceOnEveryBuild) {
  // Scripted runs replay with --seed; these values must never change.
  Random r(1);
  EXPECT_EQ(r.NextU32(), 1341504397u);
  EXPECT_EQ(r.NextU32(), 4105921379u);
  EXPECT_EQ(r.NextU32(), 1735190347u);
  EXPECT_EQ(r.NextU32(), 2242241045u);

  Random a(77), b(77), c(78);
  std::vector<uint32_t> sa, sb, sc;
  for (int i = 0; i < 64; ++i) {
    sa.push_back(a.NextU32());
    sb.push_back(b.NextU32());
    sc.push_back(c.NextU32());
  }
  EXPECT_EQ(sa, sb);
  EXPECT_NE(sa, sc);
  a.Seed(77);  // reseeding starts over
  EXPECT_EQ(a.NextU32(), sa[0]);
}

TEST(Random, IntegerRangeIncludesTheLowerEndAndNeverTheUpper) {
  struct Case {
    int a, b;
  } cases[] = {{0, 1}, {0, 2}, {-3, 3}, {10, 17}, {-5, -4}};
  Random r(12345);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "[" << c.a << ", " << c.b << ")");
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
      int v = r.Range(c.a, c.b);
      ASSERT_GE(v, c.a);
      ASSERT_LT(v, c.b);
      seen.insert(v);
    }
    EXPECT_EQ(static_cast<int>(seen.size()), c.b - c.a);  // every value, both ends of it
  }
  EXPECT_EQ(r.Range(4, 4), 4);  // empty range
  EXPECT_EQ(r.Range(4, 2), 4);
  for (int i = 0; i < 1000; ++i) {  // the widest span does not overflow
    int v = r.Range(INT_MIN, INT_MAX);
    ASSERT_LT(v, INT_MAX);
  }
}

TEST(Random, UnitValueReachesBothEnds) {
  Random one(kSeedFirstValueOne), zero(kSeedFirstValueZero);
  EXPECT_EQ(one.Value(), 1.0f);
  EXPECT_EQ(zero.Value(), 0.0f);
  Random r(9);
  for (int i = 0; i < 10000; ++i) {
    float v = r.Value();
    ASSERT_GE(v, 0.0f);
    ASSERT_LE(v, 1.0f);
  }
}

TEST(Random, FloatRangeReachesBothEndsExactlyAndStaysInside) {
  // Pairs where a + (b - a) * 1 rounds away from b.
  struct Case {
    float a, b;
  } cases[] = {{1.1f, 3.7f}, {0.3f, 0.1f}, {0.7f, -0.5f}, {-2.0f, 2.0f}, {5.0f, 5.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.a << " .. " << c.b);
    Random hi(kSeedFirstValueOne), lo(kSeedFirstValueZero);
    EXPECT_EQ(hi.Range(c.a, c.b), c.b);
    EXPECT_EQ(lo.Range(c.a, c.b), c.a);
    Random r(31);
    const float min = std::min(c.a, c.b), max = std::max(c.a, c.b);
    for (int i = 0; i < 5000; ++i) {
      float v = r.Range(c.a, c.b);
      ASSERT_GE(v, min);
      ASSERT_LE(v, max);
    }
  }
}

TEST(Random, InsideUnitCircleStaysInsideAndFillsIt) {
  Random r(2024);
  int quadrants[4] = {0, 0, 0, 0};
  int outerRing = 0;
  for (int i = 0; i < 4000; ++i) {
    Vec2 p = r.InsideUnitCircle();
    float d2 = p.x * p.x + p.y * p.y;
    ASSERT_LE(d2, 1.0f);
    quadrants[(p.x < 0 ? 1 : 0) + (p.y < 0 ? 2 : 0)]++;
    outerRing += d2 > 0.81f ? 1 : 0;
  }
  for (int q : quadrants) EXPECT_GT(q, 800);  // about 1000 each
  EXPECT_GT(outerRing, 600);                  // about 19% of the disc: not squeezed inward
}

}  // namespace
