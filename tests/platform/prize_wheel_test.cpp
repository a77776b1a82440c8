/*
 * Spins a weighted prize wheel and checks where it stops, how long it turns and what it reports.
 * The fixture feeds the scene a clock with fixed steps and a seeded generator, so each run repeats
 * exactly. Tests set the weights, call Spin, then either tick through the turn or deactivate the
 * wheel to end it at once; the finished event puts the segment's index into stops.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/Clock.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/Scene.h"
#include "platform/ui/PrizeWheel.h"
#include "platform/ui/RectTransform.h"

using namespace mg;

namespace {

constexpr float kStep = 0.25f;

struct WheelFixture : ::testing::Test {
  // The scene's services point to clock and random, so both are declared before scene and outlive
  // it.
  SteppedClock clock{kStep};
  Random random{7};
  Scene scene{MakeServices()};
  Scene::MakeCurrent sceneCurrent{scene};
  GameObject* go = scene.CreateObject("wheel");
  PrizeWheel* wheel = go->AddComponent<PrizeWheel>();
  std::vector<int32_t> stops;

  Services MakeServices() {
    Services s;
    s.clock = &clock;
    s.random = &random;
    return s;
  }
  void SetWeights(const std::vector<int32_t>& weights) {
    wheel->segments.clear();
    for (int32_t w : weights) wheel->segments.push_back({"x", "", Color::White(), w, 2, 0});
  }
  void Listen() {
    wheel->ReplaceFinishedEvent().AddListener(this, "stop", [this](int32_t i) { stops.push_back(i); });
  }
  void Run(float seconds) {
    // Rounds to whole ticks: 3.25 seconds at 0.25 a step is 13 ticks.
    for (int i = 0; i < static_cast<int>(std::lround(seconds / kStep)); ++i) scene.Tick();
  }
};

TEST_F(WheelFixture, StopsMatchTheWeightsAndNeverLandOnWeightZero) {
  // The zero sits last, where a draw that ran off the end of the weights would land.
  const std::vector<int32_t> weights = {20, 12, 20, 8, 20, 12, 5, 3, 0};
  SetWeights(weights);
  Listen();
  constexpr int kSpins = 10000;
  std::vector<int> hits(weights.size());
  for (int i = 0; i < kSpins; ++i) {
    ASSERT_TRUE(wheel->Spin());
    // Deactivating finishes the spin and raises the event immediately, so 10000 spins need no
    // ticks. The size check below holds this to exactly one event per spin.
    go->SetActive(false);  // jumps to the stop
    go->SetActive(true);
    ASSERT_EQ(stops.size(), static_cast<size_t>(i + 1));
    ++hits[static_cast<size_t>(stops.back())];
    // The segment under the pointer is the one reported.
    ASSERT_EQ(wheel->SegmentAtPointer(wheel->angle()), stops.back()) << "spin " << i;
  }
  for (size_t i = 0; i < weights.size(); ++i) {
    const double expected = 100.0 * weights[i] / 100.0;  // the weights add up to 100
    // Two percentage points is wide: for a weight of 20 the standard deviation over 10000 spins is
    // about 0.4 points.
    EXPECT_NEAR(100.0 * hits[i] / kSpins, expected, 2.0) << "segment " << i;
  }
  EXPECT_EQ(hits.back(), 0);
}

TEST_F(WheelFixture, RefusesWithoutDrawing) {
  struct Case {
    const char* name;
    std::vector<int32_t> weights;
  };
  const Case cases[] = {
      {"two segments", {1, 1}},
      {"a negative weight", {5, -1, 5}},
      {"a total of zero", {0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetWeights(c.weights);
    // A copy of the generator's state. If the refused Spin drew anything, the wheel's generator
    // would be ahead and the next values would differ.
    Random before = random;
    const int errors = Log::Count(LogLevel::Error);
    EXPECT_FALSE(wheel->Spin());
    EXPECT_FALSE(wheel->IsSpinning());
    EXPECT_EQ(Log::Count(LogLevel::Error), errors + 1);
    EXPECT_EQ(random.NextU32(), before.NextU32()) << "a refused spin must not draw";
  }
}

TEST_F(WheelFixture, TurnsFiveTimesClockwiseOverFourSecondsAndRaisesOnce) {
  SetWeights({1, 1, 1, 1});
  Listen();
  int older = 0;
  wheel->finishedEvent().AddListener(this, "old", [&](int32_t) { ++older; });
  Listen();  // replacing drops the listener above
  ASSERT_TRUE(wheel->Spin());
  EXPECT_FALSE(wheel->Spin()) << "refused while spinning";
  Run(1.0f);
  EXPECT_TRUE(wheel->IsSpinning());
  // OutQuart: past two thirds of the way after a quarter of the time.
  EXPECT_GT(wheel->angle(), 5 * 360.0f * 0.6f);
  // Ends at 4.25 seconds, one step past the full turn.
  Run(3.25f);
  EXPECT_FALSE(wheel->IsSpinning());
  ASSERT_EQ(stops.size(), 1u);
  EXPECT_EQ(older, 0);
  EXPECT_EQ(wheel->stopIndex(), stops[0]);
  // Within 30 % of the segment's half-width... of its centre: never on a border.
  const float seg = 90.0f;
  // A clockwise turn by angle brings the wheel's point at 360 - angle under the pointer. Segment
  // 1, for example, is centred on 135, and the stop may lie up to 27 degrees to either side.
  const float onWheel = std::fmod(360.0f - wheel->angle(), 360.0f);
  const float centre = (static_cast<float>(stops[0]) + 0.5f) * seg;
  EXPECT_LE(std::fabs(onWheel - centre), 0.3f * seg + 0.01f);
  Run(2.0f);
  EXPECT_EQ(stops.size(), 1u) << "raised once";
}

TEST_F(WheelFixture, SegmentsRideAroundTheCentre) {
  SetWeights({1, 1, 1, 1});
  std::vector<RectTransform*> nodes;
  for (int i = 0; i < 4; ++i) {
    auto* n = scene.CreateObject("seg", &go->transform())->AddComponent<RectTransform>();
    wheel->views.push_back({n, nullptr, nullptr, nullptr});
    nodes.push_back(n);
  }
  wheel->segmentRadius = 100;
  // Places the views, so they have to be registered and the radius set beforehand.
  wheel->SetAngle(0);
  // Segment 0 starts just right of the pointer (45 degrees clockwise from the top).
  EXPECT_NEAR(nodes[0]->anchoredPosition.x, 70.71f, 0.01f);
  EXPECT_NEAR(nodes[0]->anchoredPosition.y, 70.71f, 0.01f);
  wheel->SetAngle(90);  // a quarter turn clockwise carries it down to the right
  EXPECT_NEAR(nodes[0]->anchoredPosition.x, 70.71f, 0.01f);
  EXPECT_NEAR(nodes[0]->anchoredPosition.y, -70.71f, 0.01f);
  // The pointer is then over 360 - 90 = 270 degrees, exactly where segment 3 begins; a border
  // belongs to the segment that starts there.
  EXPECT_EQ(wheel->SegmentAtPointer(90), 3);
}

}  // namespace
