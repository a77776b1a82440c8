/*
 * Maps shape kinds to their content names and back through one table, and finds a model's parts by
 * name, the first match winning.
 */
#include "platform/ModelDesc.h"

namespace mg {

namespace {
// Indexed by the ShapeKind value, so the order must follow the enum: Cone is 2 and gives "cone".
constexpr const char* kNames[kShapeKindCount] = {"box", "sphere", "cone", "capsule", "cylinder"};
}

const char* ShapeKindName(ShapeKind kind) { return kNames[static_cast<int>(kind)]; }

bool ShapeKindFromName(const std::string& name, ShapeKind* out) {
  for (int i = 0; i < kShapeKindCount; ++i)
    if (name == kNames[i]) {
      *out = static_cast<ShapeKind>(i);
      return true;
    }
  return false;
}

ModelPart* ModelDesc::FindPart(const std::string& name) {
  for (ModelPart& p : parts)
    if (p.name == name) return &p;
  return nullptr;
}

const ModelPart* ModelDesc::FindPart(const std::string& name) const {
  for (const ModelPart& p : parts)
    if (p.name == name) return &p;
  return nullptr;
}

}  // namespace mg
