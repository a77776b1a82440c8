#include "app/render/ShapeMesh.h"

#include <algorithm>
#include <cmath>

namespace mg {

namespace {

uint16_t Add(ShapeMesh& m, Vec3 p, Vec3 n) {
  n = Normalized(n);
  m.vertices.push_back({p.x, p.y, p.z, n.x, n.y, n.z});
  return static_cast<uint16_t>(m.vertices.size() - 1);
}

// Every triangle is wound so that (b - a) × (c - a) points into the shape:
// clockwise seen from outside with the right-hand rule, which is what
// reads as counter-clockwise on screen once the left-handed view maps to GL.
void Tri(ShapeMesh& m, uint16_t a, uint16_t b, uint16_t c) {
  m.indices.push_back(a);
  m.indices.push_back(b);
  m.indices.push_back(c);
}

void Box(ShapeMesh& m) {
  // Each face: its normal n, and two axes spanning it with u × v = -n.
  const Vec3 faces[6][3] = {
      {{1, 0, 0}, {0, 0, 1}, {0, 1, 0}},  {{-1, 0, 0}, {0, 1, 0}, {0, 0, 1}},
      {{0, 1, 0}, {1, 0, 0}, {0, 0, 1}},  {{0, -1, 0}, {0, 0, 1}, {1, 0, 0}},
      {{0, 0, 1}, {0, 1, 0}, {1, 0, 0}},  {{0, 0, -1}, {1, 0, 0}, {0, 1, 0}},
  };
  for (const auto& f : faces) {
    Vec3 n = f[0], u = f[1], v = f[2];
    Vec3 c = n * 0.5f;
    uint16_t a = Add(m, c - u * 0.5f - v * 0.5f, n);
    uint16_t b = Add(m, c + u * 0.5f - v * 0.5f, n);
    uint16_t d = Add(m, c + u * 0.5f + v * 0.5f, n);
    uint16_t e = Add(m, c - u * 0.5f + v * 0.5f, n);
    Tri(m, a, b, d);
    Tri(m, a, d, e);
  }
}

// A surface of revolution about y: rings of (radius, y, normal radial part, normal y).
struct Ring {
  float radius, y, nr, ny;
};

void Revolve(ShapeMesh& m, const std::vector<Ring>& rings, int segments) {
  uint16_t base = static_cast<uint16_t>(m.vertices.size());
  int cols = segments + 1;  // the seam repeats so normals stay per ring
  for (const Ring& r : rings)
    for (int s = 0; s <= segments; ++s) {
      float a = 2 * kPi * static_cast<float>(s) / static_cast<float>(segments);
      float c = std::cos(a), sn = std::sin(a);
      Add(m, {r.radius * c, r.y, r.radius * sn}, {r.nr * c, r.ny, r.nr * sn});
    }
  for (size_t i = 0; i + 1 < rings.size(); ++i)
    for (int s = 0; s < segments; ++s) {
      auto at = [&](size_t ring, int col) {
        return static_cast<uint16_t>(base + ring * static_cast<size_t>(cols) + static_cast<size_t>(col));
      };
      uint16_t a = at(i, s), b = at(i, s + 1), c = at(i + 1, s + 1), d = at(i + 1, s);
      Tri(m, a, b, c);
      Tri(m, a, c, d);
    }
}

// A flat disc at height y facing up (ny = 1) or down (ny = -1).
void Cap(ShapeMesh& m, float y, float radius, float ny, int segments) {
  uint16_t centre = Add(m, {0, y, 0}, {0, ny, 0});
  uint16_t first = static_cast<uint16_t>(m.vertices.size());
  for (int s = 0; s <= segments; ++s) {
    float a = 2 * kPi * static_cast<float>(s) / static_cast<float>(segments);
    Add(m, {radius * std::cos(a), y, radius * std::sin(a)}, {0, ny, 0});
  }
  for (int s = 0; s < segments; ++s) {
    auto a = static_cast<uint16_t>(first + s), b = static_cast<uint16_t>(first + s + 1);
    if (ny > 0) Tri(m, centre, a, b);
    else Tri(m, centre, b, a);
  }
}

// Rings of a sphere of radius r centred at cy, from latitude lat0 to lat1 (radians, -pi/2 bottom).
void SphereRings(std::vector<Ring>& rings, float r, float cy, float lat0, float lat1, int steps) {
  for (int i = 0; i <= steps; ++i) {
    float lat = lat0 + (lat1 - lat0) * static_cast<float>(i) / static_cast<float>(steps);
    float c = std::cos(lat), s = std::sin(lat);
    rings.push_back({r * c, cy + r * s, c, s});
  }
}

}  // namespace

ShapeMesh ShapeMesh::Build(ShapeKind kind, int segments) {
  segments = std::max(segments, 3);
  ShapeMesh m;
  std::vector<Ring> rings;
  int latSteps = std::max(segments / 2, 2);
  switch (kind) {
    case ShapeKind::Box:
      Box(m);
      break;
    case ShapeKind::Sphere:
      SphereRings(rings, 0.5f, 0, -kPi / 2, kPi / 2, latSteps);
      Revolve(m, rings, segments);
      break;
    case ShapeKind::Capsule:
      SphereRings(rings, 0.5f, -0.5f, -kPi / 2, 0, latSteps / 2 + 1);
      SphereRings(rings, 0.5f, 0.5f, 0, kPi / 2, latSteps / 2 + 1);
      Revolve(m, rings, segments);
      break;
    case ShapeKind::Cylinder:
      Revolve(m, {{0.5f, -0.5f, 1, 0}, {0.5f, 0.5f, 1, 0}}, segments);
      Cap(m, 0.5f, 0.5f, 1, segments);
      Cap(m, -0.5f, 0.5f, -1, segments);
      break;
    case ShapeKind::Cone: {
      // Side normals lean up by the slope: radius 0.5 over height 1.
      float nr = 1.0f, ny = 0.5f;
      Revolve(m, {{0.5f, -0.5f, nr, ny}, {0.0f, 0.5f, nr, ny}}, segments);
      Cap(m, -0.5f, 0.5f, -1, segments);
      break;
    }
  }
  return m;
}

float ShapeMesh::Radius() const {
  float r = 0;
  for (const MeshVertex& v : vertices) r = std::max(r, std::sqrt(v.px * v.px + v.py * v.py + v.pz * v.pz));
  return r;
}

}  // namespace mg
