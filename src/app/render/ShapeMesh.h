#pragma once
// Triangle meshes of the unit shapes a ModelDesc names, built once on the CPU
// and uploaded by the renderer.
#include <cstdint>
#include <vector>

#include "platform/ModelDesc.h"

namespace mg {

struct MeshVertex {
  float px, py, pz;
  float nx, ny, nz;
};

class ShapeMesh {
 public:
  std::vector<MeshVertex> vertices;
  std::vector<uint16_t> indices;  // counter-clockwise seen from outside

  // `segments` around the round shapes (at least 3).
  static ShapeMesh Build(ShapeKind kind, int segments = 20);
  // Every vertex lies within this distance of the origin.
  float Radius() const;
};

}  // namespace mg
