/*
 * Builds affine and projection matrices, and multiplies, applies and inverts them. Translation,
 * Rotation, Scaling and Perspective start from Mat4's default, the identity, and write only the
 * elements that may differ. With column vectors the right-hand factor acts first, so TRS scales,
 * then rotates, then translates.
 */
#include "platform/Matrix.h"

#include <cmath>
#include <utility>

namespace mg {

Mat4 Mat4::Translation(Vec3 t) {
  Mat4 r;
  r(0, 3) = t.x;
  r(1, 3) = t.y;
  r(2, 3) = t.z;
  return r;
}

Mat4 Mat4::Rotation(Quat q) {
  // The formulas below hold for unit length only; another length would distort the result.
  q = Quat::Normalize(q);
  float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
  float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z;
  float wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
  Mat4 r;
  r(0, 0) = 1 - 2 * (yy + zz);
  r(0, 1) = 2 * (xy - wz);
  r(0, 2) = 2 * (xz + wy);
  r(1, 0) = 2 * (xy + wz);
  r(1, 1) = 1 - 2 * (xx + zz);
  r(1, 2) = 2 * (yz - wx);
  r(2, 0) = 2 * (xz - wy);
  r(2, 1) = 2 * (yz + wx);
  r(2, 2) = 1 - 2 * (xx + yy);
  return r;
}

Mat4 Mat4::Scaling(Vec3 s) {
  Mat4 r;
  r(0, 0) = s.x;
  r(1, 1) = s.y;
  r(2, 2) = s.z;
  return r;
}

Mat4 Mat4::TRS(Vec3 t, Quat q, Vec3 s) { return Translation(t) * Rotation(q) * Scaling(s); }

Mat4 Mat4::Perspective(float fovYDegrees, float aspect, float n, float f) {
  float focal = 1.0f / std::tan(fovYDegrees * kDeg2Rad * 0.5f);
  Mat4 r;
  r(0, 0) = focal / aspect;
  r(1, 1) = focal;
  // With near 1 and far 3 these two are 2 and -3: z = 1 gives -1 / 1 and z = 3 gives 3 / 3. The
  // planes must differ, or this divides by zero.
  r(2, 2) = (f + n) / (f - n);
  r(2, 3) = -2.0f * f * n / (f - n);
  r(3, 2) = 1.0f;  // w = view z: the camera looks along +z
  // Clears the identity's 1, which would otherwise make w the view z plus 1.
  r(3, 3) = 0.0f;
  return r;
}

Mat4 Mat4::operator*(const Mat4& o) const {
  Mat4 r;
  for (int row = 0; row < 4; ++row)
    for (int col = 0; col < 4; ++col) {
      float s = 0;
      for (int k = 0; k < 4; ++k) s += (*this)(row, k) * o(k, col);
      r(row, col) = s;
    }
  return r;
}

Vec4 Mat4::operator*(Vec4 v) const {
  const Mat4& a = *this;
  return {a(0, 0) * v.x + a(0, 1) * v.y + a(0, 2) * v.z + a(0, 3) * v.w,
          a(1, 0) * v.x + a(1, 1) * v.y + a(1, 2) * v.z + a(1, 3) * v.w,
          a(2, 0) * v.x + a(2, 1) * v.y + a(2, 2) * v.z + a(2, 3) * v.w,
          a(3, 0) * v.x + a(3, 1) * v.y + a(3, 2) * v.z + a(3, 3) * v.w};
}

Vec3 Mat4::MultiplyPoint(Vec3 p) const {
  Vec4 c = *this * Vec4{p.x, p.y, p.z, 1};
  // A w of almost zero has no finite point, so the result is zero; a negative w, as behind a
  // perspective camera, still divides.
  float inv = std::fabs(c.w) > 1e-12f ? 1.0f / c.w : 0.0f;
  return {c.x * inv, c.y * inv, c.z * inv};
}

Vec3 Mat4::MultiplyPoint3x4(Vec3 p) const {
  Vec4 c = *this * Vec4{p.x, p.y, p.z, 1};
  return {c.x, c.y, c.z};
}

Vec3 Mat4::MultiplyVector(Vec3 v) const {
  Vec4 c = *this * Vec4{v.x, v.y, v.z, 0};
  return {c.x, c.y, c.z};
}

Mat4 Mat4::Transposed() const {
  Mat4 r;
  for (int row = 0; row < 4; ++row)
    for (int col = 0; col < 4; ++col) r(row, col) = (*this)(col, row);
  return r;
}

Mat4 Mat4::Inverse(bool* ok) const {
  // Gauss-Jordan elimination with partial pivoting on [A | I].
  float a[4][8];
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) {
      a[r][c] = (*this)(r, c);
      a[r][c + 4] = r == c ? 1.0f : 0.0f;
    }
  for (int col = 0; col < 4; ++col) {
    int pivot = col;
    // Taking the largest entry on or below the diagonal avoids dividing by a tiny one and limits
    // rounding error.
    for (int r = col + 1; r < 4; ++r)
      if (std::fabs(a[r][col]) > std::fabs(a[pivot][col])) pivot = r;
    if (!(std::fabs(a[pivot][col]) > 1e-12f)) {  // also catches NaN
      if (ok) *ok = false;
      return Identity();
    }
    if (pivot != col)
      for (int c = 0; c < 8; ++c) std::swap(a[col][c], a[pivot][c]);
    float inv = 1.0f / a[col][col];
    for (int c = 0; c < 8; ++c) a[col][c] *= inv;
    // Clearing the column above the diagonal as well as below needs no back substitution: the left
    // half ends as I, the right half as the inverse.
    for (int r = 0; r < 4; ++r) {
      if (r == col) continue;
      // Copied first, because the loop overwrites a[r][col].
      float f = a[r][col];
      for (int c = 0; c < 8; ++c) a[r][c] -= f * a[col][c];
    }
  }
  Mat4 out;
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) out(r, c) = a[r][c + 4];
  if (ok) *ok = true;
  return out;
}

}  // namespace mg
