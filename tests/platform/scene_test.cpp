/*
 * Steps a Scene by hand and compares what it did with exact expectations. The fixture gives the
 * scene a clock that advances half a second per Tick, so delays and waits are counted in ticks and
 * no real time passes. Small behaviours append to vectors when the scene calls them, and the tests
 * read those vectors for order, for calls that came too early and for calls that should not have
 * come. Objects are held by raw pointer only while they live; after a Destroy the tests look
 * through handles or a Ref. The last test checks quaternion math without a scene.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Clock.h"
#include "platform/Scene.h"

using namespace mg;

namespace {

// Writes one "tag:Callback" entry per lifecycle call, so a single vector shows the order across
// calls. The log is borrowed and must outlive the component.
struct Recorder : Behaviour {
  std::vector<std::string>* log;
  std::string tag;
  Recorder(std::vector<std::string>* l, std::string t) : log(l), tag(std::move(t)) {}
  void Awake() override { log->push_back(tag + ":Awake"); }
  void OnEnable() override { log->push_back(tag + ":OnEnable"); }
  void Start() override { log->push_back(tag + ":Start"); }
  void Update() override { log->push_back(tag + ":Update"); }
  void OnDisable() override { log->push_back(tag + ":OnDisable"); }
  void OnDestroy() override { log->push_back(tag + ":OnDestroy"); }
};

// Fills in the clock alone; the remaining services stay as default construction leaves them.
Services MakeServices(Clock* clock) {
  Services s;
  s.clock = clock;
  return s;
}

struct SceneFixture : ::testing::Test {
  std::vector<std::string> log;  // outlives the scene: OnDestroy writes to it
  // 0.5 is exact in binary, so two ticks add up to exactly 1.0 and times can be compared without
  // drift.
  SteppedClock clock{0.5f};
  Scene scene{MakeServices(&clock)};
  // Declared after the scene, so it is destroyed first, while the scene it refers to still exists.
  Scene::MakeCurrent sceneCurrent{scene};
};

TEST_F(SceneFixture, LifecycleRunsInFrameOrder) {
  GameObject* go = scene.CreateObject("a");
  go->AddComponent<Recorder>(&log, "a");
  // No Tick has run yet: Awake and OnEnable come from within AddComponent, while Start waits for
  // the first frame and runs once, ahead of that frame's Update.
  EXPECT_EQ(log, (std::vector<std::string>{"a:Awake", "a:OnEnable"}));
  scene.Tick();
  scene.Tick();
  EXPECT_EQ(log, (std::vector<std::string>{"a:Awake", "a:OnEnable", "a:Start", "a:Update",
                                           "a:Update"}));
}

TEST_F(SceneFixture, InactiveObjectDefersAwakeAndGetsNoUpdate) {
  GameObject* go = scene.CreateObject("a", nullptr, false);
  go->AddComponent<Recorder>(&log, "a");
  scene.Tick();
  EXPECT_TRUE(log.empty());
  // Activation makes up for the deferred calls at once, without waiting for a Tick.
  go->SetActive(true);
  EXPECT_EQ(log, (std::vector<std::string>{"a:Awake", "a:OnEnable"}));
  go->SetActive(false);
  EXPECT_EQ(log.back(), "a:OnDisable");
}

TEST_F(SceneFixture, ParentDeactivationReachesChildren) {
  GameObject* parent = scene.CreateObject("p");
  GameObject* child = scene.CreateObject("c", &parent->transform());
  child->AddComponent<Recorder>(&log, "c");
  // Drops the Awake and OnEnable entries so the final comparison sees the deactivation alone.
  log.clear();
  parent->SetActive(false);
  EXPECT_FALSE(child->activeInHierarchy());
  // The child's own flag is untouched by its parent; only the combined state in the hierarchy
  // changes.
  EXPECT_TRUE(child->activeSelf());
  EXPECT_EQ(log, (std::vector<std::string>{"c:OnDisable"}));
}

TEST_F(SceneFixture, DestroyIsDeferredAndHandlesExpire) {
  GameObject* go = scene.CreateObject("a");
  go->AddComponent<Recorder>(&log, "a");
  ObjectHandle h = go->handle();
  scene.Destroy(go);
  EXPECT_TRUE(h.Alive());  // until the end of the frame
  scene.Tick();
  EXPECT_FALSE(h.Alive());
  EXPECT_EQ(log.back(), "a:OnDestroy");
  // A new object reusing the slot is not reachable through the old handle.
  GameObject* other = scene.CreateObject("b");
  // The index is the same for both objects, so a handle has to tell them apart by more than its
  // slot.
  EXPECT_EQ(other->handle().index, h.index);
  EXPECT_EQ(h.Get(), nullptr);
}

TEST_F(SceneFixture, DelayedDestroyWaitsGameTime) {
  GameObject* go = scene.CreateObject("a");
  ObjectHandle h = go->handle();
  scene.Destroy(go, 1.0f);
  scene.Tick();  // 0.5 s
  EXPECT_TRUE(h.Alive());
  scene.Tick();  // 1.0 s
  EXPECT_FALSE(h.Alive());
}

TEST_F(SceneFixture, RefResolvesToNullAfterDestroy) {
  GameObject* go = scene.CreateObject("a");
  Ref<Recorder> ref = go->AddComponent<Recorder>(&log, "a");
  EXPECT_TRUE(ref);
  scene.Destroy(go);
  scene.Tick();
  EXPECT_FALSE(ref);
}

TEST_F(SceneFixture, TransformKeepsWorldPositionWhenReparented) {
  GameObject* parent = scene.CreateObject("p");
  parent->transform().localPosition = {1, 2, 3};
  parent->transform().localScale = {2, 2, 2};
  parent->transform().localRotation = Quat::Euler({0, 90, 0});
  GameObject* child = scene.CreateObject("c");
  child->transform().localPosition = {5, 0, 0};
  // Keeping the world pose means new local values: the offset (4, -2, -3) from the parent, turned
  // back 90 degrees and halved, becomes (1.5, -1, 2), and a local scale of 0.5 under the parent's
  // 2 gives 1.
  child->transform().SetParent(&parent->transform(), true);
  Vec3 p = child->transform().position();
  EXPECT_NEAR(p.x, 5, 1e-4);
  EXPECT_NEAR(p.y, 0, 1e-4);
  EXPECT_NEAR(p.z, 0, 1e-4);
  EXPECT_NEAR(child->transform().lossyScale().x, 1, 1e-5);
  // Without keeping, the local values stay and the world position moves.
  GameObject* other = scene.CreateObject("o");
  other->transform().localPosition = {1, 0, 0};
  other->transform().SetParent(&parent->transform(), false);
  Vec3 q = other->transform().position();
  // Rotated 90 degrees about y: +x goes to -z, scaled by 2, offset by the parent.
  EXPECT_NEAR(q.x, 1, 1e-4);
  EXPECT_NEAR(q.z, 3 - 2, 1e-4);
}

TEST_F(SceneFixture, SiblingOrder) {
  GameObject* parent = scene.CreateObject("p");
  GameObject* a = scene.CreateObject("a", &parent->transform());
  GameObject* b = scene.CreateObject("b", &parent->transform());
  GameObject* c = scene.CreateObject("c", &parent->transform());
  // The order goes from a, b, c to b, c, a, and moving c to the front then gives c, b, a.
  a->transform().SetAsLastSibling();
  EXPECT_EQ(parent->transform().GetChild(0), &b->transform());
  EXPECT_EQ(a->transform().GetSiblingIndex(), 2);
  c->transform().SetAsFirstSibling();
  EXPECT_EQ(parent->transform().GetChild(0), &c->transform());
  EXPECT_EQ(parent->transform().Find("b"), &b->transform());
}

struct Waiter : Behaviour {
  std::vector<double>* at;
  explicit Waiter(std::vector<double>* a) : at(a) {}
  Routine Run() {
    at->push_back(scene().time());
    co_await Wait(1.0f);
    at->push_back(scene().time());
    co_await Wait(0.5f);
    at->push_back(scene().time());
  }
};

TEST_F(SceneFixture, RoutineWaitsGameTimeAndEndsWithOwner) {
  std::vector<double> at;
  GameObject* go = scene.CreateObject("w");
  auto* w = go->AddComponent<Waiter>(&at);
  // Run() only creates the routine; StartRoutine hands it to the scene.
  w->StartRoutine(w->Run());
  ASSERT_EQ(at.size(), 1u);  // runs at once up to the first wait
  scene.Tick();              // 0.5
  EXPECT_EQ(at.size(), 1u);
  scene.Tick();  // 1.0
  ASSERT_EQ(at.size(), 2u);
  EXPECT_DOUBLE_EQ(at[1], 1.0);
  go->SetActive(false);  // deactivating the owner ends the routine
  // The second wait would have ended at 1.5 s. These ticks go on to 2.0 s, so a routine that
  // survived would have added a third time.
  scene.Tick();
  scene.Tick();
  EXPECT_EQ(at.size(), 2u);
  EXPECT_EQ(scene.routines().Count(), 0);
}

struct FocusListener : Behaviour {
  std::vector<bool> seen;
  void OnApplicationFocus(bool hasFocus) override { seen.push_back(hasFocus); }
};

TEST_F(SceneFixture, FocusReachesEveryBehaviourIncludingInactiveOnes) {
  auto* active = scene.CreateObject("a")->AddComponent<FocusListener>();
  auto* parked = scene.CreateObject("b", nullptr, false)->AddComponent<FocusListener>();
  scene.Focus(false);
  scene.Focus(true);
  EXPECT_EQ(active->seen, (std::vector<bool>{false, true}));
  EXPECT_EQ(parked->seen, (std::vector<bool>{false, true}));
}

TEST(QuatTest, LookRotationAndNlerp) {
  Quat q = Quat::LookRotation({1, 0, 0});
  Vec3 f = q * Vec3::Forward();
  EXPECT_NEAR(f.x, 1, 1e-5);
  EXPECT_NEAR(f.z, 0, 1e-5);
  // A zero vector has no direction; the identity is expected instead of a division by its length.
  EXPECT_EQ(Quat::LookRotation({0, 0, 0}), Quat::Identity());
  // At the midpoint, normalised interpolation bisects the angle exactly, so 45 degrees is a fair
  // expectation; at other fractions it would differ slightly from a constant-speed turn.
  Quat half = Quat::Nlerp(Quat::Identity(), Quat::Euler({0, 90, 0}), 0.5f);
  EXPECT_NEAR(Quat::Angle(half, Quat::Euler({0, 45, 0})), 0, 0.01);
  Vec3 e = Quat::Euler({10, 20, 30}).EulerAngles();
  EXPECT_NEAR(e.x, 10, 1e-3);
  EXPECT_NEAR(e.y, 20, 1e-3);
  EXPECT_NEAR(e.z, 30, 1e-3);
}

}  // namespace
