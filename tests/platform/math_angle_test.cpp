// Angles between directions, which facing tests and cones rely on.
#include <gtest/gtest.h>

#include "platform/Math.h"

using namespace mg;

namespace {

struct AngleCase {
  const char* name;
  Vec3 from, to;
  float degrees;
};

class AngleBetweenCases : public ::testing::TestWithParam<AngleCase> {};

TEST_P(AngleBetweenCases, GivesDegreesAndNoNaN) {
  const AngleCase& c = GetParam();
  const float a = AngleBetween(c.from, c.to);
  EXPECT_FALSE(std::isnan(a));
  EXPECT_NEAR(a, c.degrees, 0.05f);  // single precision near 0° is coarse
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AngleBetweenCases,
    ::testing::Values(AngleCase{"same", {0, 0, 1}, {0, 0, 3}, 0}, AngleCase{"right_angle", {0, 0, 1}, {2, 0, 0}, 90},
                      AngleCase{"opposite", {0, 0, 1}, {0, 0, -1}, 180},
                      AngleCase{"forty_five", {0, 0, 1}, {1, 0, 1}, 45},
                      // Rounding puts the cosine a hair past 1 here without the clamp.
                      AngleCase{"nearly_parallel_long", {1e3f, 1e-3f, 1e3f}, {1e3f, 1e-3f, 1e3f}, 0},
                      AngleCase{"zero_from", {0, 0, 0}, {1, 0, 0}, 0},
                      AngleCase{"tiny_to", {0, 0, 1}, {0, 0, -0.000001f}, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Normalized2D, ShortVectorsHaveNoDirection) {
  EXPECT_EQ(Normalized(Vec2{0.000001f, 0}), (Vec2{0, 0}));
  const Vec2 n = Normalized(Vec2{3, -4});
  EXPECT_NEAR(n.x, 0.6f, 1e-6f);
  EXPECT_NEAR(n.y, -0.8f, 1e-6f);
}

}  // namespace
