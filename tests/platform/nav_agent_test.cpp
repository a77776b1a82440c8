/*
 * Walks agents over a flat bounded surface, tick by tick, and checks where they end up.
 * SetDestination only records a goal; the scene's tick moves and turns the agent and pushes
 * overlapping agents apart. At the default test speed of 2 and a step of 0.125 s an agent covers
 * 0.25 units a tick, which is where most expected positions come from.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/Clock.h"
#include "platform/NavMeshAgent.h"
#include "platform/Scene.h"

using namespace mg;

namespace {

struct NavFixture : ::testing::Test {
  SteppedClock clock{0.125f};
  Scene scene{[this] {
    Services s;
    s.clock = &clock;
    return s;
  }()};
  Scene::MakeCurrent sceneCurrent{scene};

  // The surface is static and shared by all agents, so it is reset before and after each test;
  // otherwise one test's bounds would reach the next.
  NavFixture() { NavMeshAgent::SetSurface(NavSurface{}); }
  ~NavFixture() override { NavMeshAgent::SetSurface(NavSurface{}); }

  NavMeshAgent* Agent(Vec3 at, float speed = 2, const std::string& name = "unit") {
    GameObject* go = scene.CreateObject(name);
    go->transform().localPosition = at;
    auto* agent = go->AddComponent<NavMeshAgent>();
    agent->speed = speed;
    return agent;
  }

  void Tick(int n = 1) {
    for (int i = 0; i < n; ++i) scene.Tick();
  }
};

Vec3 Pos(const NavMeshAgent* a) { return a->transform().position(); }

// Zero faces +z and 90 faces +x, hence x before z in atan2.
float Yaw(const NavMeshAgent* a) {
  Vec3 f = a->transform().forward();
  return std::atan2(f.x, f.z) * kRad2Deg;
}

TEST_F(NavFixture, WalksStraightAndStopsAtItsStoppingDistance) {
  NavMeshAgent* a = Agent({0, 0, 0});
  // The stop lies at 5 - 0.9 = 4.1, which is 16.4 steps away, so the last step has to be cut
  // short.
  a->stoppingDistance = 0.9f;  // not a whole number of steps away
  ASSERT_TRUE(a->SetDestination({0, 0, 5}));
  Tick();
  EXPECT_NEAR(Pos(a).z, 0.25f, 1e-5f);
  EXPECT_NEAR(a->velocity().z, 2.0f, 1e-4f);
  Tick(40);
  EXPECT_NEAR(Pos(a).z, 4.1f, 1e-4f);  // not one bit past the stopping distance
  EXPECT_NEAR(Pos(a).x, 0.0f, 1e-6f);
  EXPECT_NEAR(a->remainingDistance(), 0.9f, 1e-4f);
  EXPECT_EQ(a->velocity(), Vec3{});
  // Arriving sets the velocity to zero but keeps the path.
  EXPECT_TRUE(a->hasPath());
}

TEST_F(NavFixture, TurnsToItsWalkingDirectionAt360DegreesASecond) {
  NavMeshAgent* a = Agent({0, 0, 0}, 0.5f);
  ASSERT_TRUE(a->SetDestination({10, 0, 0}));  // a quarter turn to the right
  // 360 degrees a second is 45 a tick, so the quarter turn takes two.
  Tick();
  EXPECT_NEAR(Yaw(a), 45.0f, 1e-3f);
  EXPECT_GT(Pos(a).x, 0.0f);  // walking starts at once; the turn follows
  Tick();
  EXPECT_NEAR(Yaw(a), 90.0f, 1e-3f);
  Tick(3);
  EXPECT_NEAR(Yaw(a), 90.0f, 1e-3f);
  // This direction has a yaw of -45. From 90 the shorter way is 135 degrees to the left, three
  // ticks through 45 and 0.
  ASSERT_TRUE(a->SetDestination(Pos(a) + Vec3{-1, 0, 1}));  // back over its left shoulder
  Tick();
  EXPECT_NEAR(Yaw(a), 45.0f, 1e-3f);
  Tick();
  EXPECT_NEAR(Yaw(a), 0.0f, 1e-3f);
  Tick();
  EXPECT_NEAR(Yaw(a), -45.0f, 1e-3f);
}

TEST_F(NavFixture, StoppedAgentKeepsItsDestination) {
  NavMeshAgent* a = Agent({0, 0, 0});
  ASSERT_TRUE(a->SetDestination({0, 0, 5}));
  Tick();
  // Unlike disabling, this only pauses: the destination stays and the walk resumes from 0.25.
  a->isStopped = true;
  Tick(4);
  EXPECT_NEAR(Pos(a).z, 0.25f, 1e-5f);
  EXPECT_TRUE(a->hasPath());
  EXPECT_EQ(a->destination(), (Vec3{0, 0, 5}));
  a->isStopped = false;
  Tick();
  EXPECT_NEAR(Pos(a).z, 0.5f, 1e-5f);
}

struct Steerer : Behaviour {
  NavMeshAgent* agent = nullptr;
  void Update() override { agent->SetDestination({0, 0, 10}); }
};

TEST_F(NavFixture, DestinationSetInUpdateIsWalkedTheSameFrame) {
  NavMeshAgent* a = Agent({0, 0, 0});
  // The steerer is added after the agent, so walking in the same frame cannot come from component
  // order: agents have to move after the updates.
  a->gameObject->AddComponent<Steerer>()->agent = a;
  Tick();
  EXPECT_NEAR(Pos(a).z, 0.25f, 1e-5f);
}

TEST_F(NavFixture, OnlyAnEnabledAgentInsideTheBoundsIsOnTheSurface) {
  // The height comes first, then the bounds, which include their edges.
  NavMeshAgent::SetSurface({0, -5, 5, -5, 5});
  struct Case {
    const char* what;
    Vec3 at;
    bool enabled, active, onSurface;
  };
  for (Case c : {Case{"inside", {1, 0, 1}, true, true, true},
                 Case{"on the edge", {5, 0, -5}, true, true, true},
                 Case{"disabled", {1, 0, 1}, false, true, false},
                 Case{"inactive object", {1, 0, 1}, true, false, false},
                 Case{"outside", {6, 0, 1}, true, true, false}}) {
    SCOPED_TRACE(c.what);
    NavMeshAgent* a = Agent(c.at);
    a->SetEnabled(c.enabled);
    a->gameObject->SetActive(c.active);
    EXPECT_EQ(a->isOnNavMesh(), c.onSurface);
    EXPECT_EQ(a->SetDestination({0, 0, 0}), c.onSurface);
  }
}

TEST_F(NavFixture, DisablingStopsTheWalkAndDropsTheDestination) {
  NavMeshAgent* a = Agent({0, 0, 0});
  ASSERT_TRUE(a->SetDestination({0, 0, 5}));
  Tick();
  a->SetEnabled(false);
  EXPECT_FALSE(a->SetDestination({0, 0, -5}));
  Tick(4);
  EXPECT_NEAR(Pos(a).z, 0.25f, 1e-5f);
  // Enabling again does not bring the old destination back.
  a->SetEnabled(true);
  EXPECT_FALSE(a->hasPath());
  Tick(4);
  EXPECT_NEAR(Pos(a).z, 0.25f, 1e-5f);
}

TEST_F(NavFixture, TwoAgentsSentToOnePointEndApart) {
  struct Case {
    float scaleA, scaleB;
    float apart;  // the sum of their radii
  };
  // An unscaled agent has a radius of 0.3, and the radius grows with the scale: 0.6 + 0.3 = 0.9 in
  // the second case.
  for (Case c : {Case{1, 1, 0.6f}, Case{2, 1, 0.9f}}) {
    SCOPED_TRACE(c.scaleA);
    NavMeshAgent* a = Agent({-3, 0, 0.5f}, 2, "a");
    NavMeshAgent* b = Agent({3, 0, -0.5f}, 2, "b");
    a->transform().localScale = Vec3::One() * c.scaleA;
    b->transform().localScale = Vec3::One() * c.scaleB;
    ASSERT_TRUE(a->SetDestination({0, 0, 0}));
    ASSERT_TRUE(b->SetDestination({0, 0, 0}));
    // Each has about 3 units to walk, some 13 ticks; the rest is time to settle against each
    // other.
    Tick(80);
    Vec3 pa = Pos(a), pb = Pos(b);
    EXPECT_GE(Distance(pa, pb), c.apart - 1e-4f);
    EXPECT_LT(Distance(pa, pb), c.apart + 0.05f);  // as close as they may be, not scattered
    EXPECT_LT(Length(pa), c.apart);
    EXPECT_LT(Length(pb), c.apart);
    // Agents left at the centre would push the next pair away.
    scene.Destroy(a->gameObject);
    scene.Destroy(b->gameObject);
    Tick();
  }
}

TEST_F(NavFixture, WalkingAgentMakesWayForAStandingOne) {
  NavMeshAgent* standing = Agent({0, 0, 0}, 2, "standing");
  NavMeshAgent* walker = Agent({-3, 0, 0}, 2, "walker");
  ASSERT_TRUE(walker->SetDestination({0, 0, 0}));
  Tick(60);
  // Exact equality: an agent without a destination is not nudged at all by one walking into it.
  // The walker stops two radii short, at -0.6.
  EXPECT_EQ(Pos(standing), (Vec3{0, 0, 0}));
  EXPECT_NEAR(Pos(walker).x, -0.6f, 1e-4f);
  EXPECT_NEAR(Pos(walker).z, 0.0f, 1e-6f);
}

TEST_F(NavFixture, PushedAgentsStayOnTheBoard) {
  NavMeshAgent::SetSurface({0.5f, -1, 1, -1, 1});
  NavMeshAgent* a = Agent({0.9f, 0.5f, 0}, 2, "a");
  NavMeshAgent* b = Agent({1.0f, 0.5f, 0}, 2, "b");
  // The centres are 0.1 apart and need 0.6, so each is pushed 0.25. That takes a to 0.65, while b
  // would reach 1.25 and is held at the edge; a does not make up for the rest in this tick.
  Tick();
  EXPECT_EQ(Pos(b), (Vec3{1, 0.5f, 0}));  // pushed against the edge, held there
  EXPECT_NEAR(Pos(a).x, 0.65f, 1e-5f);
  ASSERT_TRUE(a->SetDestination({9, 3, 9}));  // taken onto the surface
  // Each coordinate is clamped to the bounds, and y becomes the surface height.
  EXPECT_EQ(a->destination(), (Vec3{1, 0.5f, 1}));
}

}  // namespace
