/*
 * Builds quaternions from an axis, Euler angles or a view direction, turns them back into angles,
 * and blends and compares them. AngleAxis is the building block of Euler, whose composition order
 * EulerAngles must mirror. Sines and cosines are clamped because rounding can push them just past
 * 1, where asin and acos give NaN.
 */
#include "platform/Math.h"

#include <algorithm>

namespace mg {

Quat Quat::AngleAxis(float degrees, Vec3 axis) {
  Vec3 n = Normalized(axis);
  float h = degrees * kDeg2Rad * 0.5f;
  float s = std::sin(h);
  return {n.x * s, n.y * s, n.z * s, std::cos(h)};
}

Quat Quat::Euler(Vec3 d) {
  Quat qx = AngleAxis(d.x, Vec3::Right());
  Quat qy = AngleAxis(d.y, Vec3::Up());
  Quat qz = AngleAxis(d.z, Vec3::Forward());
  return qy * qx * qz;
}

Vec3 Quat::EulerAngles() const {
  // Inverse of Euler(): y * x * z.
  float sinx = 2.0f * (w * x - y * z);
  sinx = std::clamp(sinx, -1.0f, 1.0f);
  float ax = std::asin(sinx);
  float ay, az;
  // Past about 89.2 degrees of pitch, y and z turn about nearly the same axis, so z is fixed at 0
  // and y takes the whole turn.
  if (std::fabs(sinx) < 0.9999f) {
    ay = std::atan2(2.0f * (x * z + w * y), 1.0f - 2.0f * (x * x + y * y));
    az = std::atan2(2.0f * (x * y + w * z), 1.0f - 2.0f * (x * x + z * z));
  } else {
    ay = std::atan2(-2.0f * (x * z - w * y), 1.0f - 2.0f * (y * y + z * z));
    az = 0;
  }
  auto wrap = [](float deg) {
    // fmod keeps the sign, so -90 stays -90 and then becomes 270.
    deg = std::fmod(deg, 360.0f);
    return deg < 0 ? deg + 360.0f : deg;
  };
  return {wrap(ax * kRad2Deg), wrap(ay * kRad2Deg), wrap(az * kRad2Deg)};
}

Quat Quat::LookRotation(Vec3 forward, Vec3 up) {
  Vec3 f = Normalized(forward);
  if (Length(f) < 0.5f) return Identity();
  Vec3 r = Cross(up, f);
  if (Length(r) < 1e-6f) r = Cross(Vec3::Forward(), f);  // looking straight up or down
  // Reached when up gives no side axis and forward lies along z too.
  if (Length(r) < 1e-6f) r = Vec3::Right();
  r = Normalized(r);
  Vec3 u = Cross(f, r);
  // Rotation matrix with columns r, u, f to quaternion.
  float m00 = r.x, m01 = u.x, m02 = f.x;
  float m10 = r.y, m11 = u.y, m12 = f.y;
  float m20 = r.z, m21 = u.z, m22 = f.z;
  float trace = m00 + m11 + m22;
  Quat q;
  // Each branch divides by four times a component known to be large. Identity has trace 3, so s =
  // 4 and w = 1; a half turn about y has trace -1 and takes the m11 branch with y = 1.
  if (trace > 0) {
    float s = std::sqrt(trace + 1.0f) * 2.0f;
    q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
  } else if (m00 > m11 && m00 > m22) {
    float s = std::sqrt(1.0f + m00 - m11 - m22) * 2.0f;
    q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
  } else if (m11 > m22) {
    float s = std::sqrt(1.0f + m11 - m00 - m22) * 2.0f;
    q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
  } else {
    float s = std::sqrt(1.0f + m22 - m00 - m11) * 2.0f;
    q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
  }
  return Normalize(q);
}

Quat Quat::Normalize(Quat q) {
  float l = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w);
  if (l < 1e-9f) return Identity();
  return {q.x / l, q.y / l, q.z / l, q.w / l};
}

Quat Quat::Nlerp(Quat a, Quat b, float t) {
  t = Clamp01(t);
  float dot = a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
  // q and -q are the same rotation, so b is negated when it lies on the far side of a.
  float s = dot < 0 ? -1.0f : 1.0f;
  return Normalize({a.x + (b.x * s - a.x) * t, a.y + (b.y * s - a.y) * t,
                    a.z + (b.z * s - a.z) * t, a.w + (b.w * s - a.w) * t});
}

float Quat::Angle(Quat a, Quat b) {
  float dot = std::fabs(a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w);
  dot = std::min(dot, 1.0f);
  return 2.0f * std::acos(dot) * kRad2Deg;
}

float AngleBetween(Vec3 from, Vec3 to) {
  constexpr float kShortest = 0.00001f;
  const float fromSq = Dot(from, from), toSq = Dot(to, to);
  if (fromSq < kShortest * kShortest || toSq < kShortest * kShortest) return 0.0f;
  // Separate roots keep long inputs finite: for two lengths of 1e10 the product of the squares,
  // 1e40, would overflow a float.
  const float denominator = std::sqrt(fromSq) * std::sqrt(toSq);
  const float c = std::clamp(Dot(from, to) / denominator, -1.0f, 1.0f);
  return std::acos(c) * kRad2Deg;
}

Vec2 Normalized(Vec2 v) {
  const float l = std::sqrt(v.x * v.x + v.y * v.y);
  return l > 0.00001f ? Vec2{v.x / l, v.y / l} : Vec2{};
}

}  // namespace mg
