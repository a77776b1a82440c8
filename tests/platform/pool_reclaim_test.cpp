// The pool's care for its objects beyond spawn and despawn: leftover tweens,
// objects borrowed by a parent that is destroyed, plain copies, and the
// totals the dump reads.
#include <gtest/gtest.h>

#include "platform/Clock.h"
#include "platform/Log.h"
#include "platform/Pool.h"
#include "platform/Scene.h"
#include "platform/Tween.h"

using namespace mg;

namespace {

struct PoolReclaim : ::testing::Test {
  // Declared before the scene, whose services keep a pointer to it, so the clock exists first and
  // is destroyed last. 64 steps make exactly one second.
  SteppedClock clock{1.0f / 64.0f};
  Scene scene{MakeServices(&clock)};
  Scene::MakeCurrent sceneCurrent{scene};
  Pool* pool = scene.CreateObject("MyPool")->AddComponent<Pool>("MyPool");
  int built = 0;

  static Services MakeServices(SteppedClock* clock) {
    Services s;
    s.clock = clock;
    return s;
  }
  void SetUp() override {
    // The switch is static and outlasts the fixture, so TearDown has to turn output back on for
    // later tests.
    Log::SetStderr(false);
    pool->RegisterTemplate("Ball", [this](Scene& s) {
      // Counting factory calls lets a test tell a reused object from a newly built one.
      ++built;
      return s.CreateObject("Ball", nullptr, false);
    });
    scene.Tick();
  }
  void TearDown() override { Log::SetStderr(true); }
};

TEST_F(PoolReclaim, AReturnedObjectLosesItsTweensAndParksUnderThePool) {
  GameObject* ball = pool->Spawn("Ball", {0, 0, 0}, Quat::Identity());
  DOMove(ball->transform(), {10, 0, 0}, 1.0f);
  scene.Tick();
  pool->Despawn(ball);
  // Read after Despawn, because this test is about movement from then on, not about where parking
  // puts the ball.
  const Vec3 parked = ball->transform().position();
  // 64 ticks cover the tween's whole second, so one that survived Despawn would have carried the
  // ball away from its parked position.
  for (int i = 0; i < 64; ++i) scene.Tick();
  EXPECT_EQ(ball->transform().position(), parked);
  EXPECT_EQ(ball->transform().parent(), &pool->transform());
  EXPECT_FALSE(DOTween::IsTweening(ball->handle()));
}

TEST_F(PoolReclaim, DestroyingAParentHandsItsPooledChildrenBackWhole) {
  GameObject* hand = scene.CreateObject("Hand");
  GameObject* ball = pool->Spawn("Ball", {0, 0, 0}, Quat::Identity(), &hand->transform());
  GameObject* own = scene.CreateObject("Finger", &hand->transform());
  // Handles are taken while both objects live; afterwards the Finger pointer may dangle, whereas
  // its handle can still be asked.
  const ObjectHandle ownHandle = own->handle(), ballHandle = ball->handle();
  scene.Destroy(hand);
  scene.Tick();
  EXPECT_FALSE(ownHandle.Alive()) << "the parent's own children go with it";
  ASSERT_TRUE(ballHandle.Alive());
  // Counts holds the spawned number first and the parked number second, so the ball is back in the
  // pool without any Despawn call.
  EXPECT_EQ(pool->CountsOf("Ball"), (Pool::Counts{0, 1}));
  EXPECT_EQ(pool->Spawn("Ball"), ball);
  EXPECT_EQ(built, 1);
}

TEST_F(PoolReclaim, AnObjectDestroyedWhileParkedIsNeverHandedOut) {
  GameObject* ball = pool->Spawn("Ball");
  pool->Despawn(ball);
  scene.Destroy(ball);
  GameObject* fresh = pool->Spawn("Ball");  // the same frame: the destruction is still pending
  // The pool has to pass over a parked object marked for destruction, even though it still exists
  // until the tick.
  EXPECT_NE(fresh, ball);
  scene.Tick();
  EXPECT_EQ(pool->CountsOf("Ball"), (Pool::Counts{1, 0}));
}

TEST_F(PoolReclaim, APlainCopyIsPlacedActiveAndNotKept) {
  GameObject* copy = pool->Instantiate("Ball", {1, 2, 3}, Quat::Identity());
  ASSERT_NE(copy, nullptr);
  EXPECT_TRUE(copy->activeSelf());
  EXPECT_EQ(copy->transform().position(), Vec3(1, 2, 3));
  EXPECT_FALSE(pool->IsSpawned(copy));
  // Instantiate builds from the template but stays out of the books, so neither count moves and
  // the copy is not the pool's to take back.
  EXPECT_EQ(pool->CountsOf("Ball"), (Pool::Counts{0, 0}));
  EXPECT_EQ(pool->Instantiate("Nothing", {}, Quat::Identity()), nullptr);
}

TEST_F(PoolReclaim, SpawnTotalsCountReusesAndActiveObjectsComeInSpawnOrder) {
  pool->RegisterTemplate("Arrow", [](Scene& s) { return s.CreateObject("Arrow", nullptr, false); });
  GameObject* a = pool->Spawn("Ball");
  pool->Despawn(a);
  GameObject* b = pool->Spawn("Ball");
  GameObject* c = pool->Spawn("Ball");
  GameObject* arrow = pool->Spawn("Arrow");
  // Three Ball spawns count as 3 although the second reused the first object. Arrow was registered
  // and spawned last yet comes first, as templates are listed by name; only within one name does
  // spawn order decide.
  EXPECT_EQ(pool->SpawnTotals(), (std::vector<std::pair<std::string, int>>{{"Arrow", 1}, {"Ball", 3}}));
  EXPECT_EQ(pool->ActiveObjects(),
            (std::vector<std::pair<std::string, GameObject*>>{{"Arrow", arrow}, {"Ball", b}, {"Ball", c}}));
}

}  // namespace
