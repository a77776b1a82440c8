/*
 * Computes world placement from local values by walking up the parent links at each call, with no
 * cached results, so a change to an ancestor shows at once. Changes to the tree, active state and
 * enabled flag are made here and then reported to the scene. Where activity can change, the old
 * state is read before the change and passed along after it. Components are owned by their object,
 * while routines live in the scene and carry their behaviour as owner.
 */
#include "platform/GameObject.h"

#include <algorithm>
#include <sstream>

#include "platform/Scene.h"

namespace mg {

// ---- Transform ----

Transform* Transform::Find(const std::string& path) const {
  // An empty path yields no parts and returns this transform itself. Among children of the same
  // name the first one wins.
  const Transform* at = this;
  std::stringstream ss(path);
  std::string part;
  while (std::getline(ss, part, '/')) {
    const Transform* next = nullptr;
    for (Transform* c : at->children_)
      if (c->gameObject->name == part) { next = c; break; }
    if (!next) return nullptr;
    at = next;
  }
  return const_cast<Transform*>(at);
}

// Scale, then rotation, then translation, then the same for each ancestor; InverseTransformPoint
// must undo these in reverse order.
Vec3 Transform::TransformPoint(Vec3 p) const {
  Vec3 v = localPosition + localRotation * Scale(localScale, p);
  return parent_ ? parent_->TransformPoint(v) : v;
}

// A flattened axis has no inverse. Zero keeps the result finite, at the price that the coordinate
// along that axis is lost.
static float SafeInv(float v) { return std::fabs(v) < 1e-12f ? 0.0f : 1.0f / v; }

Vec3 Transform::InverseTransformPoint(Vec3 w) const {
  Vec3 v = parent_ ? parent_->InverseTransformPoint(w) : w;
  // The conjugate inverts a rotation only while the quaternion has unit length.
  Vec3 r = localRotation.Conjugate() * (v - localPosition);
  return Scale(r, {SafeInv(localScale.x), SafeInv(localScale.y), SafeInv(localScale.z)});
}

Vec3 Transform::position() const {
  return parent_ ? parent_->TransformPoint(localPosition) : localPosition;
}

void Transform::SetPosition(Vec3 w) {
  localPosition = parent_ ? parent_->InverseTransformPoint(w) : w;
}

Quat Transform::rotation() const {
  return parent_ ? parent_->rotation() * localRotation : localRotation;
}

void Transform::SetRotation(Quat q) {
  // World rotation is parent * local, so local is the parent's inverse * q. Normalizing keeps
  // rounding errors from building up.
  localRotation = parent_ ? Quat::Normalize(parent_->rotation().Conjugate() * q) : q;
}

Vec3 Transform::lossyScale() const {
  return parent_ ? Scale(parent_->lossyScale(), localScale) : localScale;
}

// A transform counts as a child of itself.
bool Transform::IsChildOf(const Transform* ancestor) const {
  for (const Transform* t = this; t; t = t->parent_)
    if (t == ancestor) return true;
  return false;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  // Moving under one's own descendant would close a loop, and every walk up the parents would then
  // never end.
  if (parent == parent_ || parent == this || (parent && parent->IsChildOf(this))) return;
  // These depend on the old chain of parents and must be read before the links change.
  Vec3 pos = position();
  Quat rot = rotation();
  Vec3 scale = lossyScale();
  bool wasActive = gameObject->activeInHierarchy();
  if (parent_) std::erase(parent_->children_, this);
  parent_ = parent;
  if (parent_) parent_->children_.push_back(this);
  gameObject->scene().MarkRootsDirty();
  if (worldPositionStays) {
    SetPosition(pos);
    SetRotation(rot);
    // A world scale of 2 under a parent scale of 4 gives a local scale of 0.5.
    Vec3 ps = parent_ ? parent_->lossyScale() : Vec3::One();
    localScale = Scale(scale, {SafeInv(ps.x), SafeInv(ps.y), SafeInv(ps.z)});
  }
  // Comes last, so the scene is told once the links and the pose are final. Moving under an
  // inactive parent can deactivate the object without touching its own flag.
  gameObject->scene().OnActiveChanged(gameObject, wasActive);
}

int Transform::GetSiblingIndex() const {
  if (!parent_) {
    const auto& roots = gameObject->scene().Roots();
    for (size_t i = 0; i < roots.size(); ++i)
      if (roots[i] == gameObject) return static_cast<int>(i);
    return 0;
  }
  auto it = std::find(parent_->children_.begin(), parent_->children_.end(), this);
  return static_cast<int>(it - parent_->children_.begin());
}

void Transform::SetSiblingIndex(int index) {
  if (!parent_) return;  // root order is creation order
  auto& list = parent_->children_;
  std::erase(list, this);
  // The index counts the siblings without this one: of three children two remain, so 5 becomes 2,
  // the end.
  index = std::clamp(index, 0, static_cast<int>(list.size()));
  list.insert(list.begin() + index, this);
}

void Transform::SetAsLastSibling() {
  if (parent_) SetSiblingIndex(static_cast<int>(parent_->children_.size()));
}

// ---- Component, GameObject, Behaviour ----

Transform& Component::transform() const { return gameObject->transform(); }
Scene& Component::scene() const { return gameObject->scene(); }

GameObject::GameObject(Scene* scene, std::string n)
    : name(std::move(n)), scene_(scene), transform_(this) {}

GameObject::~GameObject() = default;

bool GameObject::activeInHierarchy() const {
  for (const Transform* t = &transform_; t; t = t->parent())
    if (!t->gameObject->activeSelf_) return false;
  return true;
}

void GameObject::SetActive(bool active) {
  if (active == activeSelf_) return;
  // Under an inactive ancestor this is false before and after, whatever the object's own flag
  // does.
  bool was = activeInHierarchy();
  activeSelf_ = active;
  scene_->OnActiveChanged(this, was);
}

void GameObject::Attach(std::unique_ptr<Component> c) {
  // Set before OnAttach, which may ask for the scene through it. The raw pointer stays valid when
  // the vector grows, since the component itself does not move.
  c->gameObject = this;
  Component* raw = c.get();
  components_.push_back(std::move(c));
  raw->OnAttach();
  scene_->OnComponentAdded(this, raw);
}

void Behaviour::SetEnabled(bool enabled) {
  if (enabled == enabled_) return;
  enabled_ = enabled;
  scene().OnEnabledChanged(this);
}

bool Behaviour::isActiveAndEnabled() const {
  // An object awaiting destruction already counts as inactive here, though its own flags are
  // unchanged.
  return enabled_ && gameObject->activeInHierarchy() && !gameObject->destroyPending();
}

RoutineId Behaviour::StartRoutine(Routine routine) {
  return scene().routines().Start(this, std::move(routine));
}
void Behaviour::StopRoutine(RoutineId id) { scene().routines().Stop(id); }
void Behaviour::StopAllRoutines() { scene().routines().StopAllOf(this); }

// ---- Handles ----

GameObject* ObjectHandle::Get() const {
  // A null handle is answered without a scene; any other needs a current scene to look it up in.
  if (IsNull()) return nullptr;
  return Scene::Current()->Find(*this);
}

}  // namespace mg
