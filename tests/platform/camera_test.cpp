/*
 * Checks the camera's mapping from world points to screen points and back to rays, the clip range
 * of its matrices, and the matrix inverse they rest on. The fixture tests share one scene whose
 * camera starts at the origin looking along +z; a test may move it through its transform, then
 * compares results with values worked out by hand. Screen y grows downward from the top-left
 * corner, and the z of a screen point is its depth in front of the camera. The last two tests make
 * scenes of their own.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/Camera.h"
#include "platform/Matrix.h"
#include "platform/Scene.h"

using namespace mg;

namespace {

Services ScreenOf(int w, int h) {
  Services s;
  s.screen = {w, h};
  return s;
}

// The tolerance is absolute and applies to each component, so one bad axis is reported by itself.
void ExpectNear(Vec3 got, Vec3 want, float tol = 1e-3f) {
  EXPECT_NEAR(got.x, want.x, tol);
  EXPECT_NEAR(got.y, want.y, tol);
  EXPECT_NEAR(got.z, want.z, tol);
}

// A 1000 × 500 screen (aspect 2) and a 90° vertical field of view: at depth d
// the view spans ±d vertically and ±2d horizontally.
struct CameraFixture : ::testing::Test {
  Scene scene{ScreenOf(1000, 500)};
  // Declared after the scene, so it is built after it and destroyed before it; the reference it
  // was given stays valid throughout.
  Scene::MakeCurrent sceneCurrent{scene};
  Camera* cam = nullptr;
  void SetUp() override {
    cam = scene.CreateObject("Main Camera")->AddComponent<Camera>();
    cam->fieldOfView = 90;
    cam->nearClipPlane = 0.5f;
    cam->farClipPlane = 100;
  }
};

struct PointCase {
  const char* name;
  Vec3 world, screen;
};

TEST_F(CameraFixture, WorldToScreenAtTheOrigin) {
  // At depth 10 the half width is 20, so x = 10 lies halfway out: 500 + 0.5 * 500 = 750. The half
  // height is 10, so y = 5 gives 250 - 0.5 * 250 = 125.
  const PointCase cases[] = {
      {"straight ahead", {0, 0, 10}, {500, 250, 10}},
      {"right, halfway to the edge", {10, 0, 10}, {750, 250, 10}},
      {"up, halfway to the edge", {0, 5, 10}, {500, 125, 10}},
      {"bottom-left corner", {-40, -20, 20}, {0, 500, 20}},
  };
  for (const PointCase& c : cases) {
    SCOPED_TRACE(c.name);
    ExpectNear(cam->WorldToScreenPoint(c.world), c.screen);
  }
  EXPECT_LT(cam->WorldToScreenPoint({0, 0, -5}).z, 0) << "behind the camera";
}

TEST_F(CameraFixture, WorldToScreenFromAPlacedAndTiltedCamera) {
  // Above and behind the board, looking down at 45°.
  cam->transform().localPosition = {3, 10, -10};
  cam->transform().localRotation = Quat::Euler({45, 0, 0});
  // The point lies 10 below and 10 ahead, exactly on the 45° line of sight, so its depth equals
  // its distance, 10 * sqrt(2).
  ExpectNear(cam->WorldToScreenPoint({3, 0, 0}), {500, 250, 10 * std::sqrt(2.0f)});
  // As far to the right as it is deep: halfway to the right edge (aspect 2, 90°).
  float depth = 10 * std::sqrt(2.0f);
  Vec3 right = cam->WorldToScreenPoint({3 + depth, 0, 0});
  EXPECT_NEAR(right.x, 750, 1e-2f);
  EXPECT_NEAR(right.y, 250, 1e-2f);
  // Nearer the camera along the board reads lower on the screen.
  EXPECT_GT(cam->WorldToScreenPoint({3, 0, -2}).y, 250);
}

// A ray begins where its pixel meets the near plane, not at the camera's position.
TEST_F(CameraFixture, ScreenPointToRayStartsOnTheNearPlane) {
  Ray centre = cam->ScreenPointToRay({500, 250});
  ExpectNear(centre.origin, {0, 0, 0.5f});
  ExpectNear(centre.direction, {0, 0, 1});
  // At depth 0.5 the half height is 0.5 and the half width 1, which puts the top-left corner at
  // (-1, 0.5, 0.5).
  Ray corner = cam->ScreenPointToRay({0, 0});  // top-left
  ExpectNear(corner.direction, Normalized({-2, 1, 1}));
  ExpectNear(corner.origin, {-1, 0.5f, 0.5f});
}

TEST_F(CameraFixture, RayThroughAPointsScreenPositionPassesThroughThePoint) {
  cam->transform().localPosition = {-2, 8, -12};
  cam->transform().localRotation = Quat::Euler({35, 20, 0});
  const Vec3 points[] = {{0, 0, 0}, {4, 0, 3}, {-3, 1, 6}, {1, -2, -4}};
  for (Vec3 p : points) {
    Vec3 s = cam->WorldToScreenPoint(p);
    ASSERT_GT(s.z, 0);
    Ray ray = cam->ScreenPointToRay({s.x, s.y});
    // Projects p onto the ray to get the closest point on its line. That point coincides with p
    // only if the ray passes through it, and the dot product is a distance only because the
    // direction has length 1, checked below.
    float along = Dot(p - ray.origin, ray.direction);
    EXPECT_NEAR(Distance(ray.GetPoint(along), p), 0, 1e-3f);
    EXPECT_NEAR(Length(ray.direction), 1, 1e-5f);
  }
}

TEST_F(CameraFixture, MatricesFollowTheDocumentedClipConvention) {
  cam->transform().localPosition = {1, 2, 3};
  cam->transform().localRotation = Quat::Euler({10, 30, 0});
  Mat4 view = cam->ViewMatrix();
  // In view space the camera sits at the origin and looks along +z.
  ExpectNear(view.MultiplyPoint3x4({1, 2, 3}), {0, 0, 0});
  ExpectNear(view.MultiplyVector(cam->transform().forward()), {0, 0, 1});

  Mat4 viewProj = cam->ProjectionMatrix() * view;
  Vec3 eye{1, 2, 3}, fwd = cam->transform().forward();
  // The near plane lands on z = -1 and the far plane on z = 1 once the point is divided by its w.
  ExpectNear(viewProj.MultiplyPoint(eye + fwd * 0.5f), {0, 0, -1});
  ExpectNear(viewProj.MultiplyPoint(eye + fwd * 100.0f), {0, 0, 1}, 1e-2f);
  Vec4 clip = viewProj * Vec4{eye.x + fwd.x * 7, eye.y + fwd.y * 7, eye.z + fwd.z * 7, 1};
  EXPECT_NEAR(clip.w, 7, 1e-3f) << "w is the distance in front";
  // Up in the world is up in clip space for an untilted camera.
  cam->transform().localRotation = Quat::Identity();
  // The point is one unit above the camera and ten ahead. Clip y grows upward, opposite to screen
  // y.
  Vec3 up = (cam->ProjectionMatrix() * cam->ViewMatrix()).MultiplyPoint({1, 3, 13});
  EXPECT_GT(up.y, 0);
}

TEST(Mat4Test, InverseUndoesATransformAndReportsSingularMatrices) {
  Mat4 m = Mat4::TRS({1, -2, 3}, Quat::Euler({20, 40, 60}), {2, 0.5f, 3});
  Mat4 id = m * m.Inverse();
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) EXPECT_NEAR(id(r, c), r == c ? 1 : 0, 1e-5f);
  Vec3 p{4, 5, 6};
  ExpectNear(m.Inverse().MultiplyPoint3x4(m.MultiplyPoint3x4(p)), p);
  // TRS places a point the way the transform does.
  Scene scene{Services{}};
  Scene::MakeCurrent sceneCurrent{scene};
  Transform* t = &scene.CreateObject("t")->transform();
  t->localPosition = {1, -2, 3};
  t->localRotation = Quat::Euler({20, 40, 60});
  t->localScale = {2, 0.5f, 3};
  ExpectNear(m.MultiplyPoint3x4(p), t->TransformPoint(p));

  bool ok = true;
  // A zero scale flattens y, so no inverse exists; the flag is how the caller learns of it.
  Mat4::Scaling({1, 0, 1}).Inverse(&ok);
  EXPECT_FALSE(ok);
}

TEST(CameraMainTest, MainIsClearedWhenItsObjectGoes) {
  Scene scene{Services{}};
  Scene::MakeCurrent sceneCurrent{scene};
  GameObject* go = scene.CreateObject("Main Camera");
  auto* cam = go->AddComponent<Camera>();
  scene.SetMainCamera(cam);
  EXPECT_EQ(scene.mainCamera(), cam);
  scene.Destroy(go);
  // The main camera is checked only after a tick, so this does not promise that Destroy alone
  // clears it.
  scene.Tick();
  EXPECT_EQ(scene.mainCamera(), nullptr);
}

}  // namespace
