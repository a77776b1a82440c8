/*
 * Exercises the tween engine through whole scene frames of a quarter second, so values, durations
 * and callback frames can be worked out by hand. The fixture owns the clock, the scene, one target
 * object and a vector of event names; Note makes callbacks that append to that vector, and Run
 * advances frames. Tests build tweens or sequences, run some frames, and compare target values,
 * event order and the engine's active counts. A replaced global operator new counts heap
 * allocations, but only while the last test has the counter switched on.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <functional>
#include <new>
#include <string>
#include <vector>

#include "platform/Clock.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/Tween.h"

// Counts heap allocations while a test asks for it, to hold the engine to
// "no allocation in Step once warm".
namespace {
// Both are atomic because operator new serves the whole program, whichever thread calls it.
std::atomic<bool> gCounting{false};
std::atomic<int> gAllocations{0};
}  // namespace

// Replaces the allocator for the entire test binary. Counting is off by default, so the other
// tests pass through unaffected.
void* operator new(std::size_t size) {
  if (gCounting) ++gAllocations;
  // malloc(0) may return null, which would look like a failure here, so an empty request asks for
  // one byte.
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
// The replaced operator new above allocates with malloc, so free is the match;
// GCC cannot see that across the replacement.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* p) noexcept { std::free(p); }
// The sized form must be replaced along with the plain one, so that memory from malloc is freed
// the same way whichever the compiler picks.
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop

using namespace mg;

namespace {

constexpr float kStep = 0.25f;  // exact in binary, so times add up exactly

// Member order matters: the clock exists before the scene that uses it, and the scene before the
// object created from it. tr refers into go and must not be used once go is destroyed.
struct TweenFixture : ::testing::Test {
  std::vector<std::string> events;  // before the scene, which outlives nothing it calls into
  SteppedClock clock{kStep};
  Scene scene{MakeServices()};
  Scene::MakeCurrent sceneCurrent{scene};
  GameObject* go = scene.CreateObject("target");
  Transform& tr = go->transform();

  // Runs while the fixture is still being constructed, as the initialiser of scene, so it may
  // touch only members declared above that one.
  Services MakeServices() {
    Services s;
    s.clock = &clock;
    return s;
  }
  // Four frames make one second, the length of most tweens here.
  void Run(int frames) {
    for (int i = 0; i < frames; ++i) scene.Tick();
  }
  // The closure owns a copy of the text but points back at the fixture, so it is valid for as long
  // as the fixture is.
  std::function<void()> Note(std::string what) {
    return [this, what] { events.push_back(what); };
  }
};

void ExpectNear(Vec3 a, Vec3 b, float eps = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

// ---- Kinds: halfway and exact end ----

struct KindCase {
  const char* name;
  std::function<Tween&(Transform&)> make;  // over 1 s, Linear
  std::function<Vec3(Transform&)> read;
  // Expected readings after 0.5 s and after 1 s. The first is compared with a tolerance, the
  // second exactly.
  Vec3 half, end;
};

TEST_F(TweenFixture, EachKindPassesHalfwayAndEndsExactlyOnItsEndValue) {
  // The target sits at local (1, 2, 3) under a parent at (10, 0, 0), so world
  // and local moves differ.
  GameObject* parent = scene.CreateObject("parent");
  // With this parent the world start is (11, 2, 3). DOMove to (13, 2, 7) therefore passes (12, 2,
  // 5), while a local move starts from (1, 2, 3).
  parent->transform().localPosition = {10, 0, 0};
  const KindCase cases[] = {
      {"DOMove", [](Transform& t) -> Tween& { return DOMove(t, {13, 2, 7}, 1); },
       [](Transform& t) { return t.position(); }, {12, 2, 5}, {13, 2, 7}},
      {"DOLocalMove", [](Transform& t) -> Tween& { return DOLocalMove(t, {3, 2, 3}, 1); },
       [](Transform& t) { return t.localPosition; }, {2, 2, 3}, {3, 2, 3}},
      {"DOMoveY", [](Transform& t) -> Tween& { return DOMoveY(t, 6, 1); },
       [](Transform& t) { return t.position(); }, {11, 4, 3}, {11, 6, 3}},
      {"DOLocalMoveX", [](Transform& t) -> Tween& { return DOLocalMoveX(t, -1, 1); },
       [](Transform& t) { return t.localPosition; }, {0, 2, 3}, {-1, 2, 3}},
      {"DOLocalMoveZ relative", [](Transform& t) -> Tween& { return DOLocalMoveZ(t, 2, 1).SetRelative(); },
       [](Transform& t) { return t.localPosition; }, {1, 2, 4}, {1, 2, 5}},
      {"DOScale", [](Transform& t) -> Tween& { return DOScale(t, 3.0f, 1); },
       [](Transform& t) { return t.localScale; }, {2, 2, 2}, {3, 3, 3}},
  };
  for (const KindCase& c : cases) {
    SCOPED_TRACE(c.name);
    // All cases share one target, so its parent, position and scale are put back first; passing
    // false keeps the local values as they are.
    tr.SetParent(&parent->transform(), false);
    tr.localPosition = {1, 2, 3};
    tr.localScale = Vec3::One();
    // The ease is set after the tween was made, which works because nothing is stepped before the
    // next Tick.
    c.make(tr).SetEase(Ease::Linear);
    Run(2);
    ExpectNear(c.read(tr), c.half);
    Run(2);
    EXPECT_EQ(c.read(tr), c.end);  // exactly, not nearly
    // A finished tween must free itself, or it would go on writing to the target during the next
    // case.
    EXPECT_EQ(scene.tweens().ActiveTweenCount(), 0);
  }
}

TEST_F(TweenFixture, OneAxisMoveLeavesTheOtherAxesToOthers) {
  DOMoveX(tr, 4, 1);
  Run(1);
  // The later frames must write x alone; storing the whole position taken at the start would undo
  // this.
  tr.localPosition.y = 5;  // someone else moves y meanwhile
  Run(3);
  EXPECT_EQ(tr.position(), (Vec3{4, 5, 0}));
}

TEST_F(TweenFixture, DefaultEaseIsOutQuad) {
  DOLocalMoveY(tr, 1, 1);
  Run(2);
  EXPECT_NEAR(tr.localPosition.y, 0.75f, 1e-6f);  // 1 - (1 - 0.5)^2
}

TEST_F(TweenFixture, ValueTweensOfEachTypeReachTheirEnd) {
  float f = 1;
  Vec3 v{0, 0, 0};
  Vec2 w{2, 2};
  // The getter supplies the start value: f goes from 1 to 3 and is 2 halfway. The third tween has
  // an empty handle, so its life is tied to no object.
  DOTween::To(go->handle(), [&] { return f; }, [&](float x) { f = x; }, 3, 1).SetEase(Ease::Linear);
  DOTween::To(go->handle(), [&] { return v; }, [&](Vec3 x) { v = x; }, Vec3{4, 0, -4}, 1)
      .SetEase(Ease::Linear);
  DOTween::To(ObjectHandle{}, [&] { return w; }, [&](Vec2 x) { w = x; }, Vec2{0, 4}, 1)  // unbound
      .SetEase(Ease::Linear);
  Run(2);
  EXPECT_FLOAT_EQ(f, 2);
  ExpectNear(v, {2, 0, -2});
  EXPECT_NEAR(w.x, 1, 1e-6f);
  EXPECT_NEAR(w.y, 3, 1e-6f);
  Run(2);
  EXPECT_EQ(f, 3);
  EXPECT_EQ(v, (Vec3{4, 0, -4}));
  EXPECT_EQ(w, (Vec2{0, 4}));
}

// ---- Delay and speed ----

TEST_F(TweenFixture, DelayHoldsTheStartAndTheStartValueIsTakenWhenItBegins) {
  DOLocalMoveX(tr, 10, 1).SetDelay(0.5f).SetEase(Ease::Linear).OnStart(Note("start"));
  Run(1);
  EXPECT_TRUE(events.empty());
  tr.localPosition.x = 6;  // moved during the delay: the tween starts from here
  // The second frame uses up the 0.5 s delay exactly: OnStart fires, but no tween time has passed,
  // so x is still 6. Two more frames reach the middle between 6 and 10, which is 8.
  Run(1);
  EXPECT_EQ(events, std::vector<std::string>{"start"});
  EXPECT_EQ(tr.localPosition.x, 6);
  Run(2);
  EXPECT_NEAR(tr.localPosition.x, 8, 1e-5f);
  Run(2);
  EXPECT_EQ(tr.localPosition.x, 10);
  EXPECT_EQ(events.size(), 1u);
}

TEST_F(TweenFixture, SpeedBasedDurationComesFromTheDistanceAtTheStart) {
  Tween& t = DOMove(tr, {6, 0, 0}, 4).SetSpeedBased().SetEase(Ease::Linear).SetDelay(0.25f);
  tr.localPosition = {-2, 0, 0};  // before it begins: 8 units at 4 per second
  // This frame covers the 0.25 s delay, after which the duration is known. The 2 s then need eight
  // frames: four bring x to 2, three more leave the tween active and the last one ends it.
  Run(1);
  EXPECT_FLOAT_EQ(t.duration(), 2.0f);
  Run(4);
  EXPECT_NEAR(tr.position().x, 2, 1e-5f);
  Run(3);
  EXPECT_TRUE(t.IsActive());
  Run(1);
  EXPECT_FALSE(t.IsActive());
  EXPECT_EQ(tr.position(), (Vec3{6, 0, 0}));
}

// ---- Rotations ----

TEST_F(TweenFixture, FullTurnModeTurnsOnceAroundWhileFastModeStaysPut) {
  GameObject* other = scene.CreateObject("other");
  // 360 degrees is the same orientation as 0, so only a mode that interpolates the angle itself
  // shows a turn; a quarter of the time gives 90 degrees. The other mode compares orientations and
  // finds nothing to do.
  DOLocalRotate(tr, {0, 360, 0}, 1, RotateMode::FastBeyond360).SetEase(Ease::Linear);
  DOLocalRotate(other->transform(), {0, 360, 0}, 1, RotateMode::Fast).SetEase(Ease::Linear);
  Run(1);
  EXPECT_NEAR(Quat::Angle(tr.localRotation, Quat::Identity()), 90, 1e-2f);
  Run(1);
  ExpectNear(tr.forward(), Vec3::Back());  // half a turn
  EXPECT_NEAR(Quat::Angle(other->transform().localRotation, Quat::Identity()), 0, 1e-2f);
  Run(2);
  EXPECT_NEAR(Quat::Angle(tr.localRotation, Quat::Identity()), 0, 1e-2f);
  EXPECT_EQ(scene.tweens().ActiveTweenCount(), 0);
}

TEST_F(TweenFixture, FastModeTakesTheShortWayAndRotationsEndExactly) {
  tr.SetLocalEulerAngles({0, 350, 0});
  // From 350 to 10 is 20 degrees through 0, so the middle is the identity. Going the long way
  // would face 180 there.
  DORotate(tr, {0, 10, 0}, 1).SetEase(Ease::Linear);
  Run(2);
  EXPECT_NEAR(Quat::Angle(tr.rotation(), Quat::Identity()), 0, 1e-2f);  // through 0, not 180
  Run(2);
  // Exact comparison: the last step has to assign the end rotation itself, not the result of an
  // interpolation.
  EXPECT_EQ(tr.rotation(), Quat::Euler({0, 10, 0}));

  Quat aim = Quat::Euler({30, 60, 0});
  DORotateQuaternion(tr, aim, 0.5f);
  Run(2);
  EXPECT_EQ(tr.rotation(), aim);
}

// ---- Punch ----

TEST_F(TweenFixture, PunchFollowsItsFormulaAndEndsOnTheStartScale) {
  tr.localScale = {2, 2, 2};
  // The punch is added to the start scale of 2, so the two samples below are 2 + 0.75 * 0.4 = 2.3
  // and 2 - 0.25 * 0.4 = 1.9.
  DOPunchScale(tr, {0.4f, 0.4f, 0.4f}, 1, 1, 1);
  // vibrato 1 at p = 0.25: (1 - 0.25) * sin(pi / 2) = 0.75 of the punch.
  Run(1);
  ExpectNear(tr.localScale, {2.3f, 2.3f, 2.3f});
  // p = 0.75: (1 - 0.75) * sin(3 pi / 2) * elasticity 1 = -0.25 of the punch.
  Run(2);
  ExpectNear(tr.localScale, {1.9f, 1.9f, 1.9f});
  Run(1);
  EXPECT_EQ(tr.localScale, (Vec3{2, 2, 2}));
}

TEST_F(TweenFixture, PunchWithoutElasticityNeverShrinksPastTheStart) {
  // Elasticity multiplies the swings below the start value, so 0 flattens them to the start scale.
  // 2 s take the eight frames of the loop.
  DOPunchScale(tr, {0.5f, 0.5f, 0.5f}, 2, 3, 0);
  for (int i = 0; i < 8; ++i) {
    Run(1);
    EXPECT_GE(tr.localScale.x, 1.0f) << "frame " << i;
  }
  EXPECT_EQ(tr.localScale, Vec3::One());
}

// ---- Paths ----

// Start (0,0,0), then (1,2,0) and (2,0,0), resolution 2. Catmull-Rom with the
// end points doubled gives the span midpoints (0.4375, 1.125) and
// (1.5625, 1.125); the polyline's length is 4.494566.
TEST_F(TweenFixture, CatmullRomPathMatchesHandComputedPointsAtConstantSpeed) {
  Tween& t = DOPath(tr, {{1, 2, 0}, {2, 0, 0}}, 1, PathType::CatmullRom, PathMode::Full3D, 2)
                 .SetEase(Ease::Linear);
  Run(1);
  // A quarter of 4.494566 is 1.12364. The first segment, from the start to the midpoint, is
  // 1.20711 long, so the point lies 0.93086 of the way along it: 0.4375 * 0.93086 = 0.40726.
  ExpectNear(tr.position(), {0.40726f, 1.04724f, 0});  // a quarter of the length along
  Run(1);
  // By symmetry the middle point is at half the length, so constant speed reaches it at half time.
  ExpectNear(tr.position(), {1, 2, 0});
  Run(1);
  ExpectNear(tr.position(), {1.59274f, 1.04724f, 0});
  Run(1);
  EXPECT_EQ(tr.position(), (Vec3{2, 0, 0}));
  EXPECT_FALSE(t.IsActive());

  // Speed-based: the same path at 2 units/s lasts its length / 2.
  tr.localPosition = {0, 0, 0};
  Tween& s = DOPath(tr, {{1, 2, 0}, {2, 0, 0}}, 2, PathType::CatmullRom, PathMode::Full3D, 2)
                 .SetSpeedBased();
  // One step is needed before reading the duration, because the path's length is measured when the
  // tween begins.
  Run(1);
  EXPECT_NEAR(s.duration(), 4.494566f / 2, 1e-4f);
}

TEST_F(TweenFixture, PathFromTheCurrentPositionIgnoresARepeatedFirstPoint) {
  // The game's arcs pass P0 = the current position as the first point.
  GameObject* twin = scene.CreateObject("twin");
  // Both objects start at the same place; one path repeats that place as its first point and the
  // other leaves it out. A zero-length first span must not shift the timing, so the two have to
  // agree in each frame.
  tr.localPosition = twin->transform().localPosition = {1, 0, 1};
  DOPath(tr, {{1, 0, 1}, {3, 4, 1}, {5, 0, 1}}, 1, PathType::CatmullRom, PathMode::Full3D, 10)
      .SetEase(Ease::Linear);
  DOPath(twin->transform(), {{3, 4, 1}, {5, 0, 1}}, 1, PathType::CatmullRom, PathMode::Full3D, 10)
      .SetEase(Ease::Linear);
  for (int i = 0; i < 4; ++i) {
    Run(1);
    ExpectNear(tr.position(), twin->transform().position());
  }
}

TEST_F(TweenFixture, LookAtFacesAlongThePathWithTheChosenAxis) {
  GameObject* arrow = scene.CreateObject("arrow");
  DOPath(tr, {{0, 2, 4}, {0, 0, 8}}, 1).SetEase(Ease::Linear).SetLookAt(0.01f);
  // Here the back axis is to point along the direction of travel, +x, instead of the forward axis.
  DOPath(arrow->transform(), {{4, 0, 0}}, 1, PathType::Linear).SetLookAt(0.01f, Vec3::Back());
  Run(1);
  EXPECT_GT(tr.forward().y, 0.1f);  // climbing
  EXPECT_GT(tr.forward().z, 0.1f);
  ExpectNear(arrow->transform().rotation() * Vec3::Back(), {1, 0, 0});
  ExpectNear(arrow->transform().up(), Vec3::Up());  // turning the back axis keeps it upright
  Run(3);
  EXPECT_LT(tr.forward().y, -0.1f);  // falling at the end
  ExpectNear(arrow->transform().rotation() * Vec3::Back(), {1, 0, 0});
}

// ---- Complete and kill ----

TEST_F(TweenFixture, CompleteJumpsToTheEndAndRunsCallbacksKillStopsWhereItIs) {
  GameObject* other = scene.CreateObject("other");
  DOLocalMoveX(tr, 8, 1).SetEase(Ease::Linear).OnComplete(Note("move done"));
  DOScale(tr, 2.0f, 1).SetDelay(5).OnStart(Note("scale start")).OnComplete(Note("scale done"));
  DOLocalMoveX(other->transform(), 8, 1).SetEase(Ease::Linear).OnComplete(Note("other done"));
  Run(1);
  // Both tweens of this object are counted, including the one still waiting in its delay; the
  // tween on the other object is not touched.
  EXPECT_EQ(DOComplete(tr), 2);
  EXPECT_EQ(tr.localPosition.x, 8);
  EXPECT_EQ(tr.localScale, (Vec3{2, 2, 2}));  // even though its delay had not run out
  // A tween completed before it began still gets its OnStart ahead of its OnComplete.
  EXPECT_EQ(events, (std::vector<std::string>{"move done", "scale start", "scale done"}));
  EXPECT_FALSE(DOTween::IsTweening(go->handle()));

  events.clear();
  EXPECT_EQ(DOKill(other->transform()), 1);
  // One frame of a linear move from 0 to 8 over a second gives 2.
  EXPECT_EQ(other->transform().localPosition.x, 2);  // stays where it was
  Run(4);
  EXPECT_EQ(other->transform().localPosition.x, 2);
  EXPECT_TRUE(events.empty());
  EXPECT_EQ(scene.tweens().ActiveTweenCount(), 0);
}

TEST_F(TweenFixture, KillWithCompleteAndByIdBehaveAsByTarget) {
  Tween& a = DOLocalMoveX(tr, 8, 1).OnComplete(Note("a done"));
  TweenId b = DOLocalMoveY(tr, 8, 1).OnComplete(Note("b done")).id();
  Run(1);
  EXPECT_TRUE(b.IsActive());
  b.Kill();
  EXPECT_FALSE(b.IsActive());
  // Passing true completes before ending, so the end value is set and the callback runs; the plain
  // Kill above did neither.
  a.Kill(true);
  EXPECT_EQ(tr.localPosition.x, 8);
  EXPECT_NE(tr.localPosition.y, 8);
  EXPECT_EQ(events, std::vector<std::string>{"a done"});
  b.Complete();  // an ended tween stays ended
  EXPECT_EQ(events.size(), 1u);
}

TEST_F(TweenFixture, CompleteFinishesTheFollowUpItsCompletionStarts) {
  // A flash: up to 1, then back to 0. Completing it mid-way must leave it at rest.
  float alpha = 0;
  auto get = [&] { return alpha; };
  auto set = [&](float a) { alpha = a; };
  // The setter and getter refer to locals of this test, which is fine because both tweens are
  // finished before it returns.
  DOTween::To(go->handle(), get, set, 1, 0.5f).OnComplete([&] {
    DOTween::To(go->handle(), get, set, 0, 0.5f).OnComplete(Note("back"));
  });
  Run(1);
  // The first tween jumps to 1 and its callback starts the way back. Complete must pick up that
  // new tween too, or alpha would be left at 1.
  DOTween::Complete(go->handle());
  EXPECT_EQ(alpha, 0);
  EXPECT_EQ(events, std::vector<std::string>{"back"});
  EXPECT_EQ(scene.tweens().ActiveTweenCount(), 0);
}

TEST_F(TweenFixture, CompletingAnEndlessChainStops) {
  // A completion that always starts another tween on the target (a loop) must
  // not hang Complete.
  std::function<void()> again;
  int made = 0;
  again = [&] {
    ++made;
    DOLocalMoveX(tr, static_cast<float>(made), 1).OnComplete(again);
  };
  again();
  DOTween::Complete(go->handle());
  // The engine has to give up after some number of rounds. 20 is only an upper bound for the test,
  // not the expected count.
  EXPECT_LT(made, 20);
  EXPECT_EQ(scene.tweens().ActiveTweenCount(), 1);  // the loop goes on, as it asks
}

// ---- A target that goes away ----

struct Fader : Behaviour {
  float alpha = 0;
};

TEST_F(TweenFixture, DestroyedTargetEndsItsTweensUntouchedAndSilent) {
  Fader* fader = go->AddComponent<Fader>();
  int updates = 0;
  DOTween::To(go->handle(), [fader] { return fader->alpha; }, [fader](float a) { fader->alpha = a; }, 1, 2)
      .OnUpdate([&] { ++updates; })
      .OnComplete(Note("done"));
  DOMove(tr, {5, 5, 5}, 2).OnComplete(Note("move done"));
  // This sequence contains no tween, so the target set here is the one thing that ties it to the
  // object's life.
  DOTween::Sequence().SetTarget(go->handle()).AppendInterval(1).OnComplete(Note("sequence done"));
  Run(1);
  EXPECT_EQ(updates, 1);
  scene.Destroy(go);
  // Tweens are stepped before the object is removed at the end of the frame, which is why one more
  // update is counted.
  Run(1);  // still there during this frame
  EXPECT_EQ(updates, 2);
  Run(10);  // touching the destroyed fader would be a use after free (sanitizer build)
  EXPECT_EQ(updates, 2);
  EXPECT_TRUE(events.empty());
  EXPECT_EQ(scene.tweens().ActiveTweenCount(), 0);
  EXPECT_EQ(scene.tweens().ActiveSequenceCount(), 0);
}

TEST_F(TweenFixture, CompletingTheTweensOfAGoneTargetDoesNothing) {
  ObjectHandle h = go->handle();
  DOMove(tr, {1, 1, 1}, 1).OnComplete(Note("done"));
  scene.Destroy(go);
  Run(1);
  // The handle no longer resolves, so there is nothing to complete and the callback must stay
  // silent.
  DOTween::Complete(h);
  EXPECT_TRUE(events.empty());
}

// ---- Sequences ----

TEST_F(TweenFixture, SequencePlacesAppendJoinInsertIntervalAndCallbacks) {
  GameObject* b = scene.CreateObject("b");
  GameObject* c = scene.CreateObject("c");
  GameObject* d = scene.CreateObject("d");
  Sequence& seq = DOTween::Sequence();
  seq.Append(DOLocalMoveX(tr, 4, 1).SetEase(Ease::Linear).OnComplete(Note("a done")))  // 0 - 1
      .Join(DOLocalMoveX(b->transform(), 4, 0.5f).OnComplete(Note("b done")))       // 0 - 0.5
      .AppendInterval(0.5f)                                                          // to 1.5
      .AppendCallback(Note("callback"))                                              // at 1.5
      .Append(DOLocalMoveX(c->transform(), 4, 1).SetDelay(0.25f).OnStart(Note("c start")))  // 1.75 - 2.75
      .Insert(0.25f, DOLocalMoveX(d->transform(), 4, 0.25f).OnComplete(Note("d done")))    // 0.25 - 0.5
      .OnComplete(Note("sequence done"));
  // The first part ends at 1, the interval at 1.5, and the last tween adds its 0.25 delay and 1 s
  // of movement: 2.75.
  EXPECT_FLOAT_EQ(seq.duration(), 2.75f);
  EXPECT_EQ(scene.tweens().ActiveSequenceCount(), 1);

  std::vector<std::pair<int, std::string>> timeline;
  // 2.75 s end in frame 11; the twelfth frame would reveal anything that fires twice or too late.
  for (int frame = 1; frame <= 12; ++frame) {
    Run(1);
    if (frame == 1) {
      // If the engine also stepped the tween on its own, x would be at 2 after this frame.
      EXPECT_NEAR(tr.localPosition.x, 1, 1e-5f);  // stepped once, by the sequence only
    }
    for (auto& e : events) timeline.push_back({frame, e});
    events.clear();
  }
  // Frame f ends at f * 0.25 s.
  const std::vector<std::pair<int, std::string>> expected = {
      {2, "b done"}, {2, "d done"}, {4, "a done"}, {6, "callback"}, {7, "c start"}, {11, "sequence done"}};
  // An insert does not move the append position: "d done" shares frame 2 with "b done", while the
  // callback stays at 1.5 s, frame 6.
  EXPECT_EQ(timeline, expected);
  EXPECT_EQ(c->transform().localPosition.x, 4);
  EXPECT_EQ(scene.tweens().ActiveSequenceCount(), 0);
  EXPECT_EQ(scene.tweens().ActiveTweenCount(), 0);
}

TEST_F(TweenFixture, SequenceDelayKillAndComplete) {
  Sequence& a = DOTween::Sequence();
  a.Append(DOLocalMoveX(tr, 4, 1).OnComplete(Note("x done"))).AppendCallback(Note("a callback")).SetDelay(0.5f);
  TweenId aId = a.id();
  Run(2);
  EXPECT_EQ(tr.localPosition.x, 0);  // still in its delay
  Run(1);
  EXPECT_GT(tr.localPosition.x, 0);
  // Killing the sequence has to end the tweens inside it as well, without their callbacks and
  // without the callbacks still to come.
  aId.Kill();
  float x = tr.localPosition.x;
  // Two seconds, longer than the rest of the sequence would have taken.
  Run(8);
  EXPECT_EQ(tr.localPosition.x, x);
  EXPECT_TRUE(events.empty());
  EXPECT_EQ(scene.tweens().ActiveTweenCount(), 0);

  Sequence& b = DOTween::Sequence();
  b.Append(DOLocalMoveY(tr, 4, 1).OnComplete(Note("y done")))
      .AppendCallback(Note("b callback"))
      .Append(DOScale(tr, 3.0f, 1))
      .OnComplete(Note("b done"));
  Run(1);
  // Completing plays the remaining timeline in order, so the callback between the two tweens runs
  // after the first has ended and before the sequence's own completion.
  b.Complete();
  EXPECT_EQ(tr.localPosition.y, 4);
  EXPECT_EQ(tr.localScale, (Vec3{3, 3, 3}));
  EXPECT_EQ(events, (std::vector<std::string>{"y done", "b callback", "b done"}));
  EXPECT_EQ(scene.tweens().ActiveSequenceCount(), 0);
}

TEST_F(TweenFixture, SequenceRefusesTweensThatAlreadyRun) {
  Log::SetStderr(false);
  Tween& running = DOLocalMoveX(tr, 4, 1).SetEase(Ease::Linear);
  Run(1);
  int warnings = Log::Count(LogLevel::Warning);
  Sequence& seq = DOTween::Sequence();
  seq.Append(running);
  EXPECT_EQ(Log::Count(LogLevel::Warning), warnings + 1);
  // The refused tween adds no time to the sequence.
  EXPECT_FLOAT_EQ(seq.duration(), 0);
  Run(1);
  // Two frames of one second towards 4 give 2; a tween driven by the sequence as well would be
  // further along.
  EXPECT_NEAR(tr.localPosition.x, 2, 1e-5f);  // it goes on by itself
  Log::SetStderr(true);
}

// ---- Callbacks that change the engine while it steps ----

TEST_F(TweenFixture, CallbacksMayKillThemselvesAndOthers) {
  GameObject* other = scene.CreateObject("other");
  int updates = 0;
  // Kills itself on its second step: no completion, value stays.
  DOLocalMoveX(tr, 8, 1).SetEase(Ease::Linear).OnUpdate([&] {
    // On the second step x is 8 * 0.5 = 4, and the kill must leave it there.
    if (++updates == 2) DOKill(tr);
  }).OnComplete(Note("self done"));
  // Completes, and kills a later tween of another target before it steps.
  DOLocalMoveY(tr, 1, 0.25f).OnComplete([&] { DOKill(other->transform()); });
  DOLocalMoveY(other->transform(), 4, 1).OnUpdate(Note("other update"));
  Run(4);
  EXPECT_EQ(updates, 2);
  EXPECT_EQ(tr.localPosition.x, 4);
  EXPECT_TRUE(events.empty());
  EXPECT_EQ(other->transform().localPosition.y, 0);
  EXPECT_EQ(scene.tweens().ActiveTweenCount(), 0);
}

TEST_F(TweenFixture, CompleteFromItsOwnCallbacksRunsTheCompletionOnce) {
  Tween& t = DOLocalMoveX(tr, 8, 1);
  TweenId id = t.id();
  // Completion is triggered from inside the tween's own step, and the completion callback then
  // calls back into the same tween. By that time it counts as ended, so both inner calls have no
  // effect and "done" appears once.
  t.OnUpdate([id] { id.Complete(); }).OnComplete([this, id] {
    events.push_back("done");
    id.Complete();
    id.Kill();
  });
  Run(1);
  EXPECT_EQ(tr.localPosition.x, 8);
  EXPECT_EQ(events, std::vector<std::string>{"done"});
}

TEST_F(TweenFixture, TweensMadeInACallbackStartOnTheNextStep) {
  DOLocalMoveX(tr, 1, 0.25f).OnComplete([this] {
    DOLocalMoveY(tr, 4, 1).SetEase(Ease::Linear).OnComplete(Note("second done"));
  });
  Run(1);
  EXPECT_EQ(tr.localPosition.x, 1);
  // The new tween must not take part in the frame that created it. Its first step comes in the
  // next one and gives 4 * 0.25 = 1.
  EXPECT_EQ(tr.localPosition.y, 0);
  Run(1);
  EXPECT_NEAR(tr.localPosition.y, 1, 1e-5f);
  Run(3);
  EXPECT_EQ(events, std::vector<std::string>{"second done"});
}

TEST_F(TweenFixture, KillingAndRebuildingOnTheSameTargetInsideACallback) {
  // The pattern of a pooled projectile: stop whatever runs on it, start anew.
  int flights = 0;
  std::function<void()> fly = [&] {
    // The tween whose completion is running belongs to tr too, so this kill hits the caller; that
    // has to be harmless, and the tween made afterwards must survive it.
    DOKill(tr);
    ++flights;
    if (flights < 4) DOLocalMoveZ(tr, static_cast<float>(flights), 0.25f).OnComplete(fly);
  };
  DOLocalMoveZ(tr, 0.5f, 0.25f).OnComplete(fly);
  DOScale(tr, 2.0f, 10);  // killed by the first flight
  // The first tween and the three flights take one frame each and end at z = 1, 2 and 3. The
  // fourth call starts nothing, and two frames are spare.
  Run(6);
  EXPECT_EQ(flights, 4);
  EXPECT_EQ(tr.localPosition.z, 3);
  EXPECT_EQ(scene.tweens().ActiveTweenCount(), 0);
}

// ---- Slots, ids and capacity ----

TEST_F(TweenFixture, EndedIdsStayEndedWhenTheirSlotIsReused) {
  TweenId old = DOLocalMoveX(tr, 1, 0.25f).id();
  Run(1);
  EXPECT_FALSE(old.IsActive());
  TweenId fresh = DOLocalMoveY(tr, 1, 1).id();
  EXPECT_EQ(fresh.index, old.index);  // the slot came back
  // Both ids carry the same index, so a kill by index alone would end the wrong tween.
  old.Kill();
  EXPECT_TRUE(fresh.IsActive());
}

TEST_F(TweenFixture, GrowingPastCapacityWarnsOnceAndKeepsReferencesValid) {
  Log::SetStderr(false);
  scene.tweens().SetCapacity(2, 1);
  int warnings = Log::Count(LogLevel::Warning);
  // This reference is kept while hundreds of tweens are added, so growing the storage must not
  // move the ones already made.
  Tween& first = DOLocalMoveX(tr, 1, 1);
  for (int i = 0; i < 499; ++i) DOLocalMoveY(tr, 1, 1);  // past the slots made so far, too
  EXPECT_EQ(Log::Count(LogLevel::Warning), warnings + 1);
  first.SetEase(Ease::Linear).OnComplete(Note("first done"));  // still the first tween
  EXPECT_EQ(scene.tweens().ActiveTweenCount(), 500);
  // Room for one sequence: the first fits and the second causes the one further warning.
  DOTween::Sequence();
  DOTween::Sequence();
  EXPECT_EQ(Log::Count(LogLevel::Warning), warnings + 2);
  Run(4);
  EXPECT_EQ(events, std::vector<std::string>{"first done"});
  Log::SetStderr(true);
}

TEST_F(TweenFixture, StepDoesNotAllocateOnceWarm) {
  // One round makes 50 * 4 + 2 = 202 tweens and one sequence, so the limits are not reached and no
  // growth is measured.
  scene.tweens().SetCapacity(1000, 200);
  std::vector<GameObject*> objects;
  for (int i = 0; i < 50; ++i) objects.push_back(scene.CreateObject("o"));
  float value = 0;
  auto start = [&] {
    for (GameObject* o : objects) {
      Transform& t = o->transform();
      DOMove(t, {1, 2, 3}, 1).OnUpdate([] {});
      DOLocalRotate(t, {0, 360, 0}, 1, RotateMode::FastBeyond360);
      DOPunchScale(t, {0.1f, 0.1f, 0.1f}, 1, 5, 1);
      DOTween::To(o->handle(), [&] { return value; }, [&](float v) { value = v; }, 1, 1).SetDelay(0.25f);
    }
    DOTween::Sequence().Append(DOScale(tr, 2.0f, 0.5f)).AppendCallback([] {}).Append(DOScale(tr, 1.0f, 0.5f));
  };
  start();
  // The longest tween has a 0.25 s delay and lasts 1 s, five frames, so six end them all.
  Run(6);  // warm: every slot used once, all ended and freed
  ASSERT_EQ(scene.tweens().ActiveTweenCount(), 0);
  start();
  // Reset after the tweens are made, since making them may allocate; the claim is about stepping.
  gAllocations = 0;
  gCounting = true;
  // Steps the engine directly instead of through Tick, so the rest of the scene's frame is not
  // counted.
  for (int i = 0; i < 6; ++i) scene.tweens().Step(kStep);
  // Switched off before the checks, as the test framework allocates too.
  gCounting = false;
  EXPECT_EQ(gAllocations.load(), 0);
  EXPECT_EQ(scene.tweens().ActiveTweenCount(), 0);
}

}  // namespace
