// Handles, pools, colliders and cameras belong to the scene that made them:
// with two scenes alive (a scene being replaced, a test beside the game), one
// scene's references never reach into the other.
#include <gtest/gtest.h>

#include <memory>
#include <unordered_set>

#include "platform/Camera.h"
#include "platform/Physics.h"
#include "platform/Pool.h"
#include "platform/Scene.h"

using namespace mg;

namespace {

struct Marker : Behaviour {};

// A unit box on the default layer, five units from the origin along +z.
BoxCollider* Box(Scene& scene) {
  GameObject* go = scene.CreateObject("box");
  go->transform().localPosition = {0, 0, 5};
  return go->AddComponent<BoxCollider>();
}

const Ray kAlongZ{{0, 0, 0}, {0, 0, 1}};

TEST(SceneHandlesTest, HandleOfOneSceneNeverResolvesInAnother) {
  Scene a{Services{}}, b{Services{}};
  // The same slot and generation in both scenes: only the scene tells them apart.
  GameObject* inA = a.CreateObject("a");
  GameObject* inB = b.CreateObject("b");
  ObjectHandle ha = inA->handle(), hb = inB->handle();
  ASSERT_EQ(ha.index, hb.index);
  ASSERT_EQ(ha.generation, hb.generation);
  EXPECT_NE(ha, hb);
  EXPECT_EQ((std::unordered_set<ObjectHandle>{ha, hb}.size()), 2u);
  Ref<Marker> refB = inB->AddComponent<Marker>();

  EXPECT_EQ(a.Find(hb), nullptr);
  EXPECT_EQ(b.Find(ha), nullptr);
  {
    Scene::MakeCurrent current(a);
    EXPECT_EQ(ha.Get(), inA);
    EXPECT_EQ(hb.Get(), nullptr);
    EXPECT_FALSE(refB);
  }
  {
    Scene::MakeCurrent current(b);
    EXPECT_EQ(hb.Get(), inB);
    EXPECT_EQ(ha.Get(), nullptr);
    EXPECT_TRUE(refB);
  }
}

TEST(SceneHandlesTest, DestroyedScenesHandlesStayDeadAndTheOthersLiveOn) {
  Scene a{Services{}};
  Scene::MakeCurrent currentA(a);
  ObjectHandle ha = a.CreateObject("a")->handle();

  ObjectHandle gone;
  {
    auto b = std::make_unique<Scene>(Services{});
    Scene::MakeCurrent currentB(*b);
    gone = b->CreateObject("b")->handle();
    EXPECT_EQ(gone.Get(), b->Find(gone));
    EXPECT_EQ(ha.Get(), nullptr);  // b is current
  }
  // The first scene is current again at once, without a tick.
  EXPECT_TRUE(ha.Alive());
  EXPECT_FALSE(gone.Alive());

  // A later scene (maybe at the very address of the gone one) reuses the slot
  // numbers, never the scene's id.
  auto c = std::make_unique<Scene>(Services{});
  Scene::MakeCurrent currentC(*c);
  GameObject* inC = c->CreateObject("c")->handle().Get();
  ASSERT_NE(inC, nullptr);
  EXPECT_EQ(inC->handle().index, gone.index);
  EXPECT_EQ(inC->handle().generation, gone.generation);
  EXPECT_EQ(gone.Get(), nullptr);
  EXPECT_EQ(c->Find(gone), nullptr);
}

TEST(SceneHandlesTest, PoolsCollidersAndCamerasBelongToTheirScene) {
  Scene a{Services{}}, b{Services{}};
  Pool* poolA = a.CreateObject("MyPool")->AddComponent<Pool>("MyPool");
  Pool* poolB = b.CreateObject("MyPool")->AddComponent<Pool>("MyPool");
  Camera* camA = a.CreateObject("cam")->AddComponent<Camera>();
  a.SetMainCamera(camA);
  BoxCollider* boxB = Box(b);

  {
    Scene::MakeCurrent current(a);
    EXPECT_EQ(Pool::Find("MyPool"), poolA);
    EXPECT_FALSE(Physics::Raycast(kAlongZ, 100, Physics::kAllLayers, nullptr));
  }
  {
    Scene::MakeCurrent current(b);
    EXPECT_EQ(Pool::Find("MyPool"), poolB);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(kAlongZ, 100, Physics::kAllLayers, &hit));
    EXPECT_EQ(hit.collider, boxB);
  }
  EXPECT_EQ(a.mainCamera(), camA);
  EXPECT_EQ(b.mainCamera(), nullptr);

  // Gone from its scene's books with its object.
  b.Destroy(boxB->gameObject);
  b.Destroy(poolB->gameObject);
  b.Tick();
  Scene::MakeCurrent current(b);
  EXPECT_EQ(Pool::Find("MyPool"), nullptr);
  EXPECT_FALSE(Physics::Raycast(kAlongZ, 100, Physics::kAllLayers, nullptr));
}

TEST(SceneHandlesDeathTest, AskingForTheCurrentSceneWithoutOneNamesTheMissingScope) {
  Scene scene{Services{}};
  ObjectHandle h = scene.CreateObject("a")->handle();
  EXPECT_DEATH(h.Get(), "no current scene.*Scene::MakeCurrent");
  EXPECT_DEATH(Pool::Find("MyPool"), "no current scene");
}

}  // namespace
