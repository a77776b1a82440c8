#pragma once
// A procedural model: simple shapes with a local placement and a colour each,
// drawn on the object they sit on. Monster templates carry one instead of a
// model file. A part may follow a child transform (a "bone"), so animation
// clips that move child nodes move the parts on them.
#include <string>
#include <utility>
#include <vector>

#include "platform/GameObject.h"
#include "platform/Math.h"
#include "platform/ui/Color.h"

namespace mg {

// Unit shapes, centred on the origin: a 1 × 1 × 1 box, a sphere and a
// cylinder of diameter 1 (the cylinder 1 high), a cone of base diameter 1
// from y = -0.5 to its tip at y = 0.5, a capsule of diameter 1 and height 2.
enum class ShapeKind { Box, Sphere, Cone, Capsule, Cylinder };
constexpr int kShapeKindCount = 5;

const char* ShapeKindName(ShapeKind kind);
// False for a name that is no shape.
bool ShapeKindFromName(const std::string& name, ShapeKind* out);

struct ModelPart {
  std::string name;
  ShapeKind shape = ShapeKind::Box;
  Vec3 position;             // in the space of the bone (or the object)
  Vec3 rotation;             // Euler degrees
  Vec3 scale = Vec3::One();
  Color color;
  std::string bone;          // path of a child transform to follow; empty: the object itself
  bool visible = true;

  // A part placed on the object itself, for models written in code.
  static ModelPart Make(std::string name, ShapeKind shape, Vec3 position, Vec3 scale, Color color,
                        Vec3 rotation = {}) {
    ModelPart p;
    p.name = std::move(name);
    p.shape = shape;
    p.position = position;
    p.scale = scale;
    p.color = color;
    p.rotation = rotation;
    return p;
  }
};

class ModelDesc : public Component {
 public:
  static constexpr DrawKind kDrawKind = DrawKind::Model;
  ModelDesc() { SetDrawKind(kDrawKind); }
  std::vector<ModelPart> parts;
  // Radius of the soft round shadow under the object, world units; 0: none.
  float shadowRadius = 0.5f;
  bool visible = true;
  // Scenery that rarely changes (ground, board, tiles): a renderer may keep its
  // picture and redraw it only when a part, a colour or the view changes.
  bool isStatic = false;

  ModelPart* FindPart(const std::string& name);
  const ModelPart* FindPart(const std::string& name) const;
};

}  // namespace mg
