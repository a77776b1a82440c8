// Scripted draws: tests decide what a cast or a rain draws next.
#include <gtest/gtest.h>

#include "platform/Random.h"

using namespace mg;

namespace {

TEST(RandomScript, ScriptedValuesComeFirstThenTheSeedCarriesOnWhereItStood) {
  Random seeded(7), scripted(7);
  scripted.Script({0.25f, 1.5f, -1});
  EXPECT_EQ(scripted.Value(), 0.25f);
  EXPECT_EQ(scripted.Range(2.0f, 4.0f), 4.0f) << "clamped to 1";
  EXPECT_EQ(scripted.Range(2.0f, 4.0f), 2.0f) << "clamped to 0";
  EXPECT_EQ(scripted.scriptedLeft(), 0u);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(scripted.Value(), seeded.Value());
}

TEST(RandomScript, DiscPointsAndIntegerRangesTreatTheScriptApart) {
  Random r(3);
  r.Script({1.0f, 0.5f});
  const Vec2 p = r.InsideUnitCircle();
  EXPECT_EQ(p, (Vec2{1, 0}));
  r.Script({0.0f});
  Random same(3);  // r has drawn nothing from its seed yet
  EXPECT_EQ(r.Range(0, 100), same.Range(0, 100)) << "integer ranges keep drawing from the seed";
  EXPECT_EQ(r.scriptedLeft(), 1u);
}

}  // namespace
