#pragma once
// A perspective camera. World and view space are left-handed with y up and
// the camera looking along its +z; screen points are pixels with the origin
// at the top left and y down, the convention of Input.
#include "platform/GameObject.h"
#include "platform/Math.h"
#include "platform/Matrix.h"
#include "platform/Physics.h"

namespace mg {

class Camera : public Component {
 public:
  Camera() = default;
  Camera(const Camera&) = delete;
  Camera& operator=(const Camera&) = delete;

  float fieldOfView = 60.0f;  // vertical, degrees
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000.0f;

  // The scene's main camera (Scene::mainCamera) draws and picks.

  int pixelWidth() const;
  int pixelHeight() const;
  float aspect() const;  // width over height of the scene's screen

  // World to view space: the inverse of the camera's position and rotation
  // (its scale plays no part).
  Mat4 ViewMatrix() const;
  // View to OpenGL clip space (see Mat4::Perspective): x, y, z in -w..w,
  // near plane at z = -w, far plane at z = +w, w = distance in front.
  Mat4 ProjectionMatrix() const;

  // x, y in screen pixels; z = distance in front of the camera along its
  // forward axis (negative behind it, where x and y are mirrored).
  Vec3 WorldToScreenPoint(Vec3 world) const;
  // The ray from the near plane through the screen point, direction of unit length.
  Ray ScreenPointToRay(Vec2 screen) const;

  void OnComponentDestroy() override;
};

}  // namespace mg
