#pragma once
// Box colliders on named layers, and ray casts against them. Enough physics
// for picking things under the pointer; nothing moves or collides here.
#include <initializer_list>
#include <limits>
#include <string>
#include <string_view>

#include "platform/GameObject.h"
#include "platform/Math.h"

namespace mg {

struct Ray {
  Vec3 origin;
  Vec3 direction;  // unit length when made by the camera
  Vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

class BoxCollider;

struct RaycastHit {
  Vec3 point;
  Vec3 normal;            // outward normal of the face the ray entered
  float distance = 0;     // from the ray's origin, in world units
  BoxCollider* collider = nullptr;
};

// The fixed table of layer names. An object's layer is GameObject::layer.
class Layers {
 public:
  static constexpr int kDefault = 0;
  static constexpr int kUI = 5;
  static constexpr int kGround = 8;

  // The layer's number, or -1 for a name not in the table.
  static int NameToLayer(std::string_view name);
  // The layer's name, or an empty string for a number without one.
  static std::string LayerToName(int layer);
  // A mask with the bits of the named layers; names not in the table add nothing.
  static int GetMask(std::initializer_list<std::string_view> names);
};

// An oriented box: `center` and `size` in the object's local space, placed by
// the transform's world position, rotation and lossy scale.
class BoxCollider : public Component {
 public:
  BoxCollider();
  ~BoxCollider() override;
  BoxCollider(const BoxCollider&) = delete;
  BoxCollider& operator=(const BoxCollider&) = delete;

  Vec3 center;
  Vec3 size = Vec3::One();
  bool enabled = true;

  // This box alone, ignoring `enabled`, layer and activity. A ray that starts
  // inside the box does not hit it.
  bool Raycast(const Ray& ray, float maxDistance, RaycastHit* hit) const;

  void OnAttach() override;
};

class Physics {
 public:
  static constexpr int kAllLayers = ~0;
  static constexpr float kInfinity = std::numeric_limits<float>::infinity();

  // The nearest hit within maxDistance among enabled colliders of active
  // objects in the current scene whose layer is in layerMask. On a hit, fills
  // *hit when given and returns true.
  static bool Raycast(const Ray& ray, float maxDistance, int layerMask, RaycastHit* hit);
};

}  // namespace mg
