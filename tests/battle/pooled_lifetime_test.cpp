// Timed ends of pooled objects: how long they live, the three ways a life
// ends, reuse, pauses and the immediate ends.
#include <optional>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "battle/AutoDestroy.h"
#include "platform/Clock.h"
#include "platform/Log.h"
#include "platform/Pool.h"
#include "platform/Scene.h"

namespace {

using Type = AutoDestroy::DespawnType;

// Every test runs on a scene built by Reset(), and the scene owns everything spawned, so pool_ is
// only a borrowed pointer that goes stale with its scene. The clock is declared before the scene
// because the scene keeps its address and must be destroyed first.
class PooledLifetimeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    mg::Log::SetStderr(false);
    Reset();
  }
  // A fresh scene (for each case of a table) on the usual step.
  void Reset() {
    scene_.reset();
    // Puts back the usual step after a case that chose its own. 1/32 is exact in binary, so a
    // countdown in these steps lands exactly on values such as 0.125 and can be compared with
    // plain equality.
    clock_.SetStep(1.0f / 32.0f);
    mg::Services s;
    s.clock = &clock_;
    scene_ = std::make_unique<mg::Scene>(s);
    sceneCurrent_.emplace(*scene_);
    pool_ = scene_->CreateObject("MyPool")->AddComponent<mg::Pool>("MyPool");
  }
  void TearDown() override {
    scene_.reset();
    mg::Log::SetStderr(true);
  }

  // A template "Fx" whose objects end `lifetime` seconds after each spawn.
  void Template(float lifetime, Type type) {
    // Both values are captured by copy because the pool runs this factory later, after Template()
    // has returned. The object is made switched off, so its counter is loaded by the activation
    // that comes with a spawn.
    pool_->RegisterTemplate("Fx", [lifetime, type](mg::Scene& s) {
      mg::GameObject* go = s.CreateObject("Fx", nullptr, false);
      go->AddComponent<AutoDestroy>(lifetime, type);
      return go;
    });
  }
  mg::GameObject* Spawn() { return pool_->Spawn("Fx"); }
  void Frame(int n = 1) {
    for (int i = 0; i < n; ++i) scene_->Tick();
  }

  mg::SteppedClock clock_{1.0f / 32.0f};
  std::unique_ptr<mg::Scene> scene_;
  std::optional<mg::Scene::MakeCurrent> sceneCurrent_;  // ends before the scene does
  mg::Pool* pool_ = nullptr;
};

// An end needs the counter at zero or below after a step, so landing on zero counts: 0.5 s in
// steps of 0.25 s reads 0.25 after one frame and 0 after two.
TEST_F(PooledLifetimeTest, TheLifeEndsOnTheFirstFrameTheCounterReachesZero) {
  struct Case {
    const char* name;
    float lifetime;
    float step;
    int framesAlive;  // frames after which it still stands; -1: never ends
  };
  const Case cases[] = {
      {"1.5 s in steps of 1 s ends in the second frame, at -0.5", 1.5f, 1.0f, 1},
      {"exactly two steps ends with the second", 0.5f, 0.25f, 1},
      {"shorter than one step ends with the first", 0.1f, 1.0f, 0},
      {"0: no timed end", 0.0f, 1.0f, -1},
      {"below 0: no timed end", -2.0f, 1.0f, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Reset();
    // Must follow Reset(), which sets the step back to 1/32 s.
    clock_.SetStep(c.step);
    Template(c.lifetime, Type::DESPAWN);
    mg::GameObject* go = Spawn();
    auto* life = go->GetComponent<AutoDestroy>();
    EXPECT_EQ(life->timeCounter, c.lifetime) << "loaded on activation";
    // A life without a timed end cannot be proved endless, so 50 frames of 1 s stand in for it.
    const int alive = c.framesAlive < 0 ? 50 : c.framesAlive;
    Frame(alive);
    EXPECT_TRUE(go->activeSelf());
    EXPECT_FALSE(life->isDestroyed);
    if (c.framesAlive < 0) continue;
    Frame();
    EXPECT_FALSE(go->activeSelf());
    EXPECT_TRUE(life->isDestroyed);
    EXPECT_LE(life->timeCounter, 0.0f);
    // Counts holds the active objects first and the parked ones second, so {0, 1} says the object
    // went back to the pool rather than just being switched off.
    EXPECT_EQ(pool_->CountsOf("Fx"), (mg::Pool::Counts{0, 1}));
  }
  // The counter itself: 1.5 - 1 - 1.
  Reset();
  clock_.SetStep(1.0f);
  Template(1.5f, Type::DESPAWN);
  auto* life = Spawn()->GetComponent<AutoDestroy>();
  // The counter is not clamped at zero: the second step takes it from 0.5 to -0.5 and it keeps
  // that value.
  Frame(2);
  EXPECT_FLOAT_EQ(life->timeCounter, -0.5f);
}

TEST_F(PooledLifetimeTest, EachTypeEndsTheLifeItsOwnWay) {
  struct Case {
    Type type;
    bool exists;
    mg::Pool::Counts counts;  // the pool's books after the end
    bool reusedBySecondSpawn;
  };
  const Case cases[] = {
      {Type::DESPAWN, true, {0, 1}, true},
      // A destroyed object leaves the books altogether.
      {Type::DESTROY, false, {0, 0}, false},
      // Merely switched off where it stands: still spawned, never reused.
      {Type::DEACTIVE, true, {1, 0}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.type));
    Reset();
    Template(0.1f, c.type);
    mg::GameObject* parent = scene_->CreateObject("Holder");
    mg::GameObject* go = pool_->Spawn("Fx", {1, 2, 3}, mg::Quat::Identity(), &parent->transform());
    // A handle can still be asked after the object is destroyed. In the DESTROY case go dangles
    // after the frames below, so it is only used again where the object is known to exist.
    const mg::ObjectHandle handle = go->handle();
    // 0.1 s at 1/32 s a frame ends in the fourth frame (0.125 s counted, against 0.09375 s after
    // three). The fifth leaves room for the destruction to be carried out.
    Frame(5);
    EXPECT_EQ(handle.Alive(), c.exists);
    EXPECT_EQ(pool_->CountsOf("Fx"), c.counts);
    if (c.type == Type::DEACTIVE) {
      EXPECT_FALSE(go->activeSelf());
      EXPECT_EQ(go->transform().parent(), &parent->transform()) << "stays where it is";
    }
    mg::GameObject* next = Spawn();
    // Compares handles, not pointers, because a new object could be given the address of a
    // destroyed one.
    EXPECT_EQ(next->handle() == handle, c.reusedBySecondSpawn);
  }
}

TEST_F(PooledLifetimeTest, AReusedObjectGetsItsFullLifetimeAgain) {
  Template(0.5f, Type::DESPAWN);
  mg::GameObject* go = Spawn();
  // 16 frames of 1/32 s are exactly the half second.
  Frame(16);
  ASSERT_FALSE(go->activeSelf());
  // The same pointer shows that the parked object was reused, which is what makes the reload of
  // its counter and flag worth checking.
  ASSERT_EQ(Spawn(), go);
  auto* life = go->GetComponent<AutoDestroy>();
  EXPECT_FALSE(life->isDestroyed);
  EXPECT_EQ(life->timeCounter, 0.5f);
  // One frame short of the end: 0.5 - 15/32 leaves 0.03125 s. Time left over from the first life
  // would have ended it sooner.
  Frame(15);
  EXPECT_TRUE(go->activeSelf()) << "a whole new half second";
  Frame();
  EXPECT_FALSE(go->activeSelf());
}

TEST_F(PooledLifetimeTest, KeepAlivePausesTheCountdownAndClearingItResumes) {
  Template(0.25f, Type::DESPAWN);
  mg::GameObject* go = Spawn();
  auto* life = go->GetComponent<AutoDestroy>();
  Frame(4);  // 0.125 s left
  life->keepAlive = true;
  // 100 frames are 3.125 s, far beyond the 0.125 s left, yet the counter must not move at all.
  Frame(100);
  EXPECT_TRUE(go->activeSelf());
  EXPECT_EQ(life->timeCounter, 0.125f);
  life->keepAlive = false;
  // Three frames leave 0.03125 s, and the fourth brings the counter to exactly zero.
  Frame(3);
  EXPECT_TRUE(go->activeSelf());
  Frame();
  EXPECT_FALSE(go->activeSelf());
}

TEST_F(PooledLifetimeTest, DestroyImmediateEndsAtOnceAndOnlyOnce) {
  Template(5.0f, Type::DESTROY);
  mg::GameObject* go = Spawn();
  auto* life = go->GetComponent<AutoDestroy>();
  life->keepAlive = true;
  // The argument is only stored in the counter and does not delay the end, and the pause set just
  // before does not hold it back.
  life->DestroyImmediate(3.0f);
  EXPECT_FALSE(life->keepAlive);
  EXPECT_EQ(life->timeCounter, 3.0f);
  EXPECT_TRUE(life->isDestroyed);
  EXPECT_TRUE(go->destroyPending());

  // Ended already: a second call changes nothing (and destroys nothing twice).
  life->SetDespawnType(Type::DESPAWN);
  const int warnings = mg::Log::Count(mg::LogLevel::Warning);
  // With the type now DESPAWN, a second end would switch the object off. It stays active, so the
  // isDestroyed flag stopped the call before the type was looked at.
  life->DestroyImmediate(0.0f);
  EXPECT_TRUE(go->activeSelf()) << "not despawned on top of being destroyed";
  EXPECT_EQ(mg::Log::Count(mg::LogLevel::Warning), warnings);
  // The destruction was only pending, so the pool's books are read after the tick that carries it
  // out.
  Frame();
  EXPECT_EQ(pool_->CountsOf("Fx"), (mg::Pool::Counts{0, 0}));
}

TEST_F(PooledLifetimeTest, DespawnNowReturnsToThePoolWhateverTheTypeOrState) {
  // Neither the lifetime nor the type would ever park this object: 0 gives no timed end and
  // DESTROY would remove it. DespawnNow overrides both.
  Template(0.0f, Type::DESTROY);
  mg::GameObject* go = Spawn();
  go->GetComponent<AutoDestroy>()->DespawnNow();
  EXPECT_FALSE(go->activeSelf());
  EXPECT_EQ(pool_->CountsOf("Fx"), (mg::Pool::Counts{0, 1}));
  EXPECT_FALSE(go->destroyPending());

  // After a DEACTIVE end the object is still out of the pool; DespawnNow brings it back.
  Reset();
  Template(0.1f, Type::DEACTIVE);
  go = Spawn();
  Frame(5);
  auto* life = go->GetComponent<AutoDestroy>();
  ASSERT_TRUE(life->isDestroyed);
  // isDestroyed is already set here. It blocks a second DestroyImmediate, but it must not block
  // DespawnNow, or the switched-off object would stay counted as active.
  life->DespawnNow();
  EXPECT_EQ(pool_->CountsOf("Fx"), (mg::Pool::Counts{0, 1}));
  EXPECT_EQ(Spawn(), go);
}

}  // namespace
