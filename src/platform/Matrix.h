#pragma once
// 4×4 matrices for the camera and the renderer. Column-major storage
// (element (row, col) at m[col * 4 + row]), column vectors: M * v. That is the
// layout OpenGL takes as it stands, so data() can be uploaded directly.
#include "platform/Math.h"

namespace mg {

struct Vec4 {
  float x = 0, y = 0, z = 0, w = 0;
  constexpr Vec4() = default;
  constexpr Vec4(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
  constexpr bool operator==(const Vec4&) const = default;
};

struct Mat4 {
  float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

  static Mat4 Identity() { return {}; }
  static Mat4 Translation(Vec3 t);
  static Mat4 Rotation(Quat q);
  static Mat4 Scaling(Vec3 s);
  // Translation * Rotation * Scaling: how a transform places its local space.
  static Mat4 TRS(Vec3 t, Quat r, Vec3 s);
  // View space (x right, y up, +z forward) to OpenGL clip space: after the
  // divide by w (which is the view-space z), x and y run -1..1 left to right and
  // bottom to top, and z runs -1 at the near plane to +1 at the far plane.
  static Mat4 Perspective(float fovYDegrees, float aspect, float nearPlane, float farPlane);

  float operator()(int row, int col) const { return m[col * 4 + row]; }
  float& operator()(int row, int col) { return m[col * 4 + row]; }
  const float* data() const { return m; }

  Mat4 operator*(const Mat4& o) const;
  Vec4 operator*(Vec4 v) const;
  // A point (w = 1) through the full matrix, divided by the resulting w.
  Vec3 MultiplyPoint(Vec3 p) const;
  // A point through the upper 3×4 part only (affine matrices: no divide).
  Vec3 MultiplyPoint3x4(Vec3 p) const;
  // A direction (w = 0): no translation.
  Vec3 MultiplyVector(Vec3 v) const;

  Mat4 Transposed() const;
  // The inverse; a singular matrix gives the identity and *ok = false.
  Mat4 Inverse(bool* ok = nullptr) const;
};

}  // namespace mg
