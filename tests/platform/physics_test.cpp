/*
 * Casts rays at box colliders and checks which one is hit, where, and what makes a ray miss. Each
 * fixture test owns a scene and makes it current, because Physics::Raycast is static and takes no
 * scene. Box() adds a named object with a collider, and the cast usually follows directly, so
 * moves and enabled flags count without a tick; only Destroy is followed by one here. The last
 * test closes the loop through a Camera, going from world to screen and back to a ray.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/Camera.h"
#include "platform/Physics.h"
#include "platform/Scene.h"

using namespace mg;

namespace {

struct PhysicsFixture : ::testing::Test {
  Scene scene{Services{}};
  // Declared after scene, so it is built after it and torn down before it; the current-scene scope
  // never outlives the scene it refers to.
  Scene::MakeCurrent sceneCurrent{scene};
  const int ground = Layers::GetMask({"Ground"});

  BoxCollider* Box(const char* name, Vec3 at, Vec3 size, int layer = Layers::kGround) {
    GameObject* go = scene.CreateObject(name);
    go->layer = layer;
    go->transform().localPosition = at;
    auto* box = go->AddComponent<BoxCollider>();
    box->size = size;
    return box;
  }
};

TEST(LayersTest, NamesMapToTheFixedTable) {
  EXPECT_EQ(Layers::NameToLayer("Default"), 0);
  EXPECT_EQ(Layers::NameToLayer("Ground"), 8);
  // Lookup is case-sensitive, and an unknown name gives -1 rather than a layer.
  EXPECT_EQ(Layers::NameToLayer("ground"), -1);
  EXPECT_EQ(Layers::LayerToName(8), "Ground");
  EXPECT_EQ(Layers::GetMask({"Ground"}), 1 << 8);
  // An unknown name adds no bit: 256 for Ground plus 1 for Default, nothing for "Nope".
  EXPECT_EQ(Layers::GetMask({"Default", "Ground", "Nope"}), (1 << 8) | 1);
}

TEST_F(PhysicsFixture, RayHitsTheFaceItEnters) {
  BoxCollider* tile = Box("tile", {2, 0, 3}, {1, 0.2f, 1});
  RaycastHit hit;
  // The tile is 0.2 high and centred on y = 0, so its top is at 0.1 and a ray from y = 10 travels
  // 9.9.
  ASSERT_TRUE(Physics::Raycast({{2.2f, 10, 3.1f}, {0, -1, 0}}, 100, ground, &hit));
  EXPECT_EQ(hit.collider, tile);
  EXPECT_NEAR(hit.distance, 9.9f, 1e-4f);
  EXPECT_NEAR(hit.point.y, 0.1f, 1e-4f);
  EXPECT_NEAR(hit.normal.y, 1, 1e-5f);
  // A ray beside the tile, one pointing away, and one starting inside all miss.
  EXPECT_FALSE(Physics::Raycast({{2.6f, 10, 3}, {0, -1, 0}}, 100, ground, &hit));
  EXPECT_FALSE(Physics::Raycast({{2, 10, 3}, {0, 1, 0}}, 100, ground, &hit));
  EXPECT_FALSE(Physics::Raycast({{2, 0, 3}, {0, -1, 0}}, 100, ground, &hit));
}

struct LimitCase {
  const char* name;
  float maxDistance;
  int mask;
  bool hits;
};

TEST_F(PhysicsFixture, LengthAndLayerLimitTheRay) {
  Box("far tile", {0, 0, 50}, {2, 2, 2});  // front face at z = 49
  // The limit is inclusive: 49 just reaches the face and hits, 40 stops 9 short. The negative
  // length is paired with all layers, so the mask cannot be what causes that miss.
  const LimitCase cases[] = {
      {"long enough", 60, Layers::GetMask({"Ground"}), true},
      {"exactly to the face", 49, Layers::GetMask({"Ground"}), true},
      {"too short", 40, Layers::GetMask({"Ground"}), false},
      {"other layer only", 60, Layers::GetMask({"Default"}), false},
      {"every layer", 60, Physics::kAllLayers, true},
      {"negative length", -1, Physics::kAllLayers, false},
  };
  for (const LimitCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Physics::Raycast({{0, 0, 0}, {0, 0, 1}}, c.maxDistance, c.mask, nullptr), c.hits);
  }
}

TEST_F(PhysicsFixture, NearestLiveColliderWins) {
  BoxCollider* near = Box("near", {0, 0, 5}, {1, 1, 1});
  BoxCollider* far = Box("far", {0, 0, 9}, {1, 1, 1});
  // Nearest of the three, with its front at z = 1.5, but outside the mask, so the expected hit is
  // "near" at 4.5.
  Box("default layer", {0, 0, 2}, {1, 1, 1}, Layers::kDefault);
  Ray ray{{0, 0, 0}, {0, 0, 1}};
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(ray, 100, ground, &hit));
  EXPECT_EQ(hit.collider, near);

  near->enabled = false;
  ASSERT_TRUE(Physics::Raycast(ray, 100, ground, &hit));
  EXPECT_EQ(hit.collider, far);

  near->enabled = true;
  GameObject* holder = scene.CreateObject("board");
  near->transform().SetParent(&holder->transform());
  holder->SetActive(false);
  ASSERT_TRUE(Physics::Raycast(ray, 100, ground, &hit));
  EXPECT_EQ(hit.collider, far) << "a collider under an inactive parent is not hit";

  scene.Destroy(far->gameObject);
  // Destroy is carried out in the tick. After it, "far" is gone, "near" still sits under the
  // inactive board and the default-layer box is masked out, so nothing is left to hit.
  scene.Tick();
  EXPECT_FALSE(Physics::Raycast(ray, 100, ground, &hit));
}

TEST_F(PhysicsFixture, BoxesTurnAndScaleWithTheirTransform) {
  // A 2 × 2 × 2 box turned 45° about y shows a corner to a ray along +z.
  BoxCollider* box = Box("turned", {0, 0, 0}, {2, 2, 2});
  box->transform().localRotation = Quat::Euler({0, 45, 0});
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({{0, 0, -10}, {0, 0, 1}}, 100, ground, &hit));
  // The corner is half the diagonal of a 2 × 2 square from the centre, about 1.414, so the hit
  // comes at about 8.586.
  EXPECT_NEAR(hit.distance, 10 - std::sqrt(2.0f), 1e-3f);
  // 1.2 off the axis misses an unturned box of half-width 1 but not the turned one.
  EXPECT_TRUE(Physics::Raycast({{1.2f, 0, -10}, {0, 0, 1}}, 100, ground, nullptr));

  // A parent's scale doubles the box; the collider's centre moves with it.
  GameObject* parent = scene.CreateObject("parent");
  parent->transform().localScale = {2, 2, 2};
  // Passing false keeps the local values, so the box takes on the parent's scale instead of being
  // adjusted to hold its world size.
  box->transform().SetParent(&parent->transform(), false);
  box->center = {0, 0.5f, 0};  // one unit up in the world after scaling
  ASSERT_TRUE(Physics::Raycast({{0, 1, -10}, {0, 0, 1}}, 100, ground, &hit));
  EXPECT_NEAR(hit.distance, 10 - 2 * std::sqrt(2.0f), 1e-3f);
  // The scaled box has half-height 2 around y = 1 and ends at y = 3, so 3.2 passes above it and
  // 2.9 hits.
  EXPECT_FALSE(Physics::Raycast({{0, 3.2f, -10}, {0, 0, 1}}, 100, ground, nullptr));
  EXPECT_TRUE(Physics::Raycast({{0, 2.9f, -10}, {0, 0, 1}}, 100, ground, nullptr));
}

TEST_F(PhysicsFixture, PointerRayFromTheCameraFindsTheTileUnderIt) {
  scene.services().screen = {1080, 1920};
  auto* cam = scene.CreateObject("Main Camera")->AddComponent<Camera>();
  cam->transform().localPosition = {0, 12, -9};
  cam->transform().localRotation = Quat::Euler({55, 0, 0});
  BoxCollider* a = Box("tile 0", {-1, 0, 0}, {0.9f, 0.1f, 0.9f});
  BoxCollider* b = Box("tile 1", {1, 0, 0}, {0.9f, 0.1f, 0.9f});
  for (BoxCollider* tile : {a, b}) {
    // The tiles end at x = -0.55 and x = 0.55, on opposite sides of the view, so a conversion that
    // mirrored x would report the other tile.
    Vec3 sp = cam->WorldToScreenPoint(tile->transform().position());
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(cam->ScreenPointToRay({sp.x, sp.y}), 100, ground, &hit));
    EXPECT_EQ(hit.collider, tile);
  }
}

}  // namespace
