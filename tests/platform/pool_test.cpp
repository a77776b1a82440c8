/*
 * Follows pooled objects through their cycle: a registered factory builds one on the first Spawn,
 * Despawn deactivates it and parks it under the pool, and the next Spawn of that name hands it out
 * again. The tests watch this through the built counter, the pool's spawned and parked counts, and
 * a log of lifecycle callbacks. Further tests cover where a spawned object is placed, and what
 * happens to the books on unknown names, destroyed objects, repeated returns and objects the pool
 * never made. Destruction completes in scene.Tick(), so some checks deliberately run before it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Clock.h"
#include "platform/Log.h"
#include "platform/Pool.h"
#include "platform/Scene.h"

using namespace mg;

namespace {

// Writes its callbacks to a vector it does not own, so that vector has to outlive every object
// carrying this behaviour.
struct Lifecycle : Behaviour {
  std::vector<std::string>* log;
  explicit Lifecycle(std::vector<std::string>* l) : log(l) {}
  void Awake() override { log->push_back("Awake"); }
  void OnEnable() override { log->push_back("OnEnable"); }
  void OnDisable() override { log->push_back("OnDisable"); }
};

struct PoolFixture : ::testing::Test {
  std::vector<std::string> log;  // before the scene: its teardown still writes here
  int built = 0;
  Scene scene{MakeServices()};
  Scene::MakeCurrent sceneCurrent{scene};
  GameObject* poolObject = scene.CreateObject("Pool");
  Pool* pool = poolObject->AddComponent<Pool>("MyPool");

  static Services MakeServices() { return Services{}; }

  void SetUp() override {
    // A template placed at (0, 1, 0), turned 90 degrees, at half size, as content would build it.
    pool->RegisterTemplate("Spark", [this](Scene& s) {
      ++built;
      GameObject* g = s.CreateObject("Spark", nullptr, false);
      g->transform().localPosition = {0, 1, 0};
      g->transform().localRotation = Quat::Euler({0, 90, 0});
      g->transform().localScale = {0.5f, 0.5f, 0.5f};
      g->AddComponent<Lifecycle>(&log);
      return g;
    });
    // Smoke leaves both built and log alone, so those two speak for Spark only.
    pool->RegisterTemplate("Smoke", [](Scene& s) { return s.CreateObject("Smoke", nullptr, false); });
  }
};

TEST_F(PoolFixture, DespawnParksTheObjectAndSpawnReusesIt) {
  GameObject* a = pool->Spawn("Spark");
  ASSERT_NE(a, nullptr);
  EXPECT_TRUE(a->activeSelf());
  EXPECT_TRUE(pool->IsSpawned(a));
  // The first number is objects handed out, the second objects parked and ready for reuse.
  EXPECT_EQ(pool->CountsOf("Spark"), (Pool::Counts{1, 0}));

  pool->Despawn(a);
  EXPECT_FALSE(a->activeSelf());
  EXPECT_FALSE(pool->IsSpawned(a));
  EXPECT_EQ(a->transform().parent(), &poolObject->transform());
  EXPECT_EQ(pool->CountsOf("Spark"), (Pool::Counts{0, 1}));

  GameObject* again = pool->Spawn("Spark");
  EXPECT_EQ(again, a);
  EXPECT_EQ(built, 1);
  GameObject* second = pool->Spawn("Spark");  // none free: a new one
  EXPECT_NE(second, a);
  EXPECT_EQ(built, 2);
  EXPECT_EQ(pool->CountsOf("Spark"), (Pool::Counts{2, 0}));
}

TEST_F(PoolFixture, ReuseRunsTheActivationStepAgain) {
  GameObject* a = pool->Spawn("Spark");
  pool->Despawn(a);
  pool->Spawn("Spark");
  // Awake runs once in the object's life, while each spawn adds an OnEnable and the return an
  // OnDisable. A component that must start afresh on reuse therefore has to reset itself in
  // OnEnable, not in Awake.
  EXPECT_EQ(log, (std::vector<std::string>{"Awake", "OnEnable", "OnDisable", "OnEnable"}));
}

TEST_F(PoolFixture, SpawningPlacesAtTheTemplateOrAtTheGivenPlacement) {
  GameObject* holder = scene.CreateObject("holder");
  holder->transform().localPosition = {10, 0, 0};

  GameObject* a = pool->Spawn("Spark");
  EXPECT_EQ(a->transform().parent(), nullptr);
  EXPECT_EQ(a->transform().localPosition, (Vec3{0, 1, 0}));
  // Reuse must undo this: the 3 may not leak into the next spawn, which is checked below against
  // the template's 0.5.
  a->transform().localScale = {3, 3, 3};  // a caller rescales it, then it goes back
  pool->Despawn(a);

  Quat turn = Quat::Euler({0, 0, 45});
  GameObject* b = pool->Spawn("Spark", {12, 2, 0}, turn, &holder->transform());
  ASSERT_EQ(b, a);
  EXPECT_EQ(b->transform().parent(), &holder->transform());
  EXPECT_EQ(b->transform().position(), (Vec3{12, 2, 0}));
  // The position passed to Spawn is in world space. With the holder at x = 10, world x = 12
  // becomes local x = 2.
  EXPECT_EQ(b->transform().localPosition, (Vec3{2, 2, 0}));
  EXPECT_LT(Quat::Angle(b->transform().rotation(), turn), 1e-3f);
  EXPECT_EQ(b->transform().localScale, (Vec3{0.5f, 0.5f, 0.5f}));  // the template's scale
  EXPECT_TRUE(b->activeInHierarchy());

  pool->Despawn(b);
  GameObject* c = pool->Spawn("Spark");  // no placement: back at the template's, a root again
  EXPECT_EQ(c->transform().parent(), nullptr);
  EXPECT_EQ(c->transform().localPosition, (Vec3{0, 1, 0}));
  EXPECT_EQ(c->transform().localRotation, Quat::Euler({0, 90, 0}));
}

TEST_F(PoolFixture, UnknownTemplateLogsOncePerNameAndGivesNothing) {
  Log::SetStderr(false);
  // The count is a running total shared by the process, so the test compares against a starting
  // value instead of zero.
  int errors = Log::Count(LogLevel::Error);
  EXPECT_EQ(pool->Spawn("Nope"), nullptr);
  EXPECT_EQ(pool->Spawn("Nope", {}, Quat::Identity()), nullptr);
  // Both Spawn overloads failed for "Nope" but share one report. "Other" below is a new name and
  // gets its own.
  EXPECT_EQ(Log::Count(LogLevel::Error), errors + 1);
  EXPECT_NE(Log::LastLine().find("Nope"), std::string::npos);
  EXPECT_EQ(pool->Spawn("Other"), nullptr);
  EXPECT_EQ(Log::Count(LogLevel::Error), errors + 2);
  // Asking for an unknown name leaves no entry behind and reads as zero.
  EXPECT_EQ(pool->CountsOf("Nope"), (Pool::Counts{0, 0}));
  Log::SetStderr(true);
}

TEST_F(PoolFixture, DestroyedObjectsLeaveTheBooks) {
  GameObject* spawned = pool->Spawn("Spark");
  GameObject* parked = pool->Spawn("Spark");
  pool->Despawn(parked);
  scene.Destroy(spawned);
  scene.Destroy(parked);
  scene.Tick();
  EXPECT_EQ(pool->CountsOf("Spark"), (Pool::Counts{0, 0}));

  // The next one is built fresh (reusing the destroyed object's slot must not
  // make it look spawned or parked).
  GameObject* fresh = pool->Spawn("Spark");
  // Two were built before the destruction and neither can be reused, so this spawn is the third
  // factory call.
  EXPECT_EQ(built, 3);
  EXPECT_TRUE(fresh->activeSelf());
  EXPECT_EQ(pool->CountsOf("Spark"), (Pool::Counts{1, 0}));

  // Destroyed this frame but still there: not handed out again.
  pool->Despawn(fresh);
  scene.Destroy(fresh);
  // No tick has run since Destroy, so the object is both parked and doomed, and Spawn has to look
  // past it.
  EXPECT_NE(pool->Spawn("Spark"), fresh);
}

TEST_F(PoolFixture, DespawnTwiceOrOfAForeignObjectKeepsTheBooksRight) {
  Log::SetStderr(false);
  GameObject* a = pool->Spawn("Spark");
  pool->Despawn(a);
  pool->Despawn(a);  // parked already: nothing
  EXPECT_EQ(pool->CountsOf("Spark"), (Pool::Counts{0, 1}));
  EXPECT_EQ(pool->Spawn("Spark"), a);
  // Had the second Despawn listed the object twice, this spawn would return it again while the
  // first holder still uses it.
  EXPECT_NE(pool->Spawn("Spark"), a);  // not handed out twice

  int warnings = Log::Count(LogLevel::Warning);
  GameObject* stranger = scene.CreateObject("stranger");
  pool->Despawn(stranger);
  // A foreign object is still switched off, so the caller sees it vanish as expected, but with a
  // warning and without joining any template's parked objects.
  EXPECT_FALSE(stranger->activeSelf());
  EXPECT_EQ(Log::Count(LogLevel::Warning), warnings + 1);
  EXPECT_NE(pool->Spawn("Smoke"), stranger);
  Log::SetStderr(true);
}

TEST_F(PoolFixture, FindAnswersWhetherThePoolExists) {
  // Find is static and searches the current scene, which the fixture's sceneCurrent member
  // provides.
  EXPECT_EQ(Pool::Find("MyPool"), pool);
  EXPECT_EQ(Pool::Find("OtherPool"), nullptr);
  Pool* unnamed = scene.CreateObject("FxPool")->AddComponent<Pool>();  // goes by its object's name
  EXPECT_EQ(Pool::Find("FxPool"), unnamed);
  scene.Destroy(poolObject);
  scene.Tick();
  EXPECT_EQ(Pool::Find("MyPool"), nullptr);
}

TEST_F(PoolFixture, CountsListEveryTemplateByName) {
  pool->Spawn("Smoke");
  pool->Despawn(pool->Spawn("Spark"));
  pool->Spawn("Spark");
  pool->Spawn("Spark");
  auto counts = pool->AllCounts();
  // The list is ordered by name. One Spark was parked and then reused, and a second was built,
  // which gives two spawned and none parked.
  ASSERT_EQ(counts.size(), 2u);
  EXPECT_EQ(counts[0].first, "Smoke");
  EXPECT_EQ(counts[0].second, (Pool::Counts{1, 0}));
  EXPECT_EQ(counts[1].first, "Spark");
  EXPECT_EQ(counts[1].second, (Pool::Counts{2, 0}));
}

}  // namespace
