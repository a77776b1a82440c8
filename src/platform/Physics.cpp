#include "platform/Physics.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/Scene.h"

namespace mg {

namespace {

struct LayerName {
  int layer;
  std::string_view name;
};
constexpr LayerName kLayerNames[] = {
    {Layers::kDefault, "Default"},
    {Layers::kUI, "UI"},
    {Layers::kGround, "Ground"},
};

}  // namespace

// The live colliders of one scene, so a ray cast does not walk the whole
// scene. Colliders join when put on their object and leave on destruction.
class ColliderList {
 public:
  explicit ColliderList(Scene&) {}
  std::vector<BoxCollider*> colliders;
};

int Layers::NameToLayer(std::string_view name) {
  for (const LayerName& l : kLayerNames)
    if (l.name == name) return l.layer;
  return -1;
}

std::string Layers::LayerToName(int layer) {
  for (const LayerName& l : kLayerNames)
    if (l.layer == layer) return std::string(l.name);
  return {};
}

int Layers::GetMask(std::initializer_list<std::string_view> names) {
  unsigned mask = 0;
  for (std::string_view n : names) {
    int layer = NameToLayer(n);
    if (layer >= 0) mask |= 1u << layer;
  }
  return static_cast<int>(mask);
}

BoxCollider::BoxCollider() = default;

void BoxCollider::OnAttach() { scene().System<ColliderList>().colliders.push_back(this); }

BoxCollider::~BoxCollider() {
  if (gameObject) std::erase(scene().System<ColliderList>().colliders, this);
}

bool BoxCollider::Raycast(const Ray& ray, float maxDistance, RaycastHit* hit) const {
  if (!gameObject || !(maxDistance >= 0)) return false;
  Vec3 dir = Normalized(ray.direction);
  if (Length(dir) < 0.5f) return false;

  // Into the box's frame: centred, axis-aligned, scaled sizes in world units,
  // so distances along the ray stay world distances.
  const Transform& t = gameObject->transform();
  Quat rot = t.rotation();
  Vec3 scale = t.lossyScale();
  Vec3 worldCenter = t.TransformPoint(center);
  Quat inv = rot.Conjugate();
  Vec3 o = inv * (ray.origin - worldCenter);
  Vec3 d = inv * dir;
  Vec3 half = Scale(size, scale) * 0.5f;
  float h[3] = {std::fabs(half.x), std::fabs(half.y), std::fabs(half.z)};
  float oa[3] = {o.x, o.y, o.z};
  float da[3] = {d.x, d.y, d.z};

  // Slabs: the ray is inside the box between its last entry and first exit.
  float tEnter = -Physics::kInfinity, tExit = Physics::kInfinity;
  int enterAxis = -1;
  float enterSign = 0;
  for (int i = 0; i < 3; ++i) {
    if (std::fabs(da[i]) < 1e-12f) {
      if (oa[i] < -h[i] || oa[i] > h[i]) return false;  // parallel and outside
      continue;
    }
    float t1 = (-h[i] - oa[i]) / da[i];
    float t2 = (h[i] - oa[i]) / da[i];
    float sign = -1;  // entering through the -h face
    if (t1 > t2) {
      std::swap(t1, t2);
      sign = 1;
    }
    if (t1 > tEnter) {
      tEnter = t1;
      enterAxis = i;
      enterSign = sign;
    }
    tExit = std::min(tExit, t2);
    if (tEnter > tExit) return false;
  }
  // Starting inside (or on the far side) is no hit: only entries count.
  if (enterAxis < 0 || tEnter < 0 || tEnter > maxDistance) return false;

  if (hit) {
    Vec3 n;
    if (enterAxis == 0) n = {enterSign, 0, 0};
    else if (enterAxis == 1) n = {0, enterSign, 0};
    else n = {0, 0, enterSign};
    hit->distance = tEnter;
    hit->point = ray.origin + dir * tEnter;
    hit->normal = rot * n;
    hit->collider = const_cast<BoxCollider*>(this);
  }
  return true;
}

bool Physics::Raycast(const Ray& ray, float maxDistance, int layerMask, RaycastHit* hit) {
  unsigned mask = static_cast<unsigned>(layerMask);
  RaycastHit best;
  bool found = false;
  for (BoxCollider* c : Scene::Current()->System<ColliderList>().colliders) {
    GameObject* go = c->gameObject;
    if (!c->enabled) continue;
    if (go->layer < 0 || go->layer > 31 || !((mask >> go->layer) & 1u)) continue;
    if (!go->activeInHierarchy() || go->destroyPending()) continue;
    RaycastHit h;
    if (c->Raycast(ray, maxDistance, &h) && (!found || h.distance < best.distance)) {
      best = h;
      found = true;
    }
  }
  if (found && hit) *hit = best;
  return found;
}

}  // namespace mg
