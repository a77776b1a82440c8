#pragma once
// The object model: objects with a transform, a tree of children and components.
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/Handle.h"
#include "platform/Math.h"
#include "platform/Routine.h"

namespace mg {

class GameObject;
class Scene;
class Component;
class Behaviour;

class Transform {
 public:
  explicit Transform(GameObject* owner) : gameObject(owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  GameObject* const gameObject;
  Vec3 localPosition;
  Quat localRotation;
  Vec3 localScale = Vec3::One();

  Transform* parent() const { return parent_; }
  const std::vector<Transform*>& children() const { return children_; }
  int childCount() const { return static_cast<int>(children_.size()); }
  Transform* GetChild(int i) const { return children_.at(static_cast<size_t>(i)); }
  // A direct child by name, or a "a/b/c" path of names; nullptr when absent.
  Transform* Find(const std::string& path) const;

  Vec3 position() const;
  void SetPosition(Vec3 world);
  Quat rotation() const;
  void SetRotation(Quat world);
  Vec3 lossyScale() const;
  Vec3 localEulerAngles() const { return localRotation.EulerAngles(); }
  void SetLocalEulerAngles(Vec3 degrees) { localRotation = Quat::Euler(degrees); }
  Vec3 forward() const { return rotation() * Vec3::Forward(); }
  Vec3 up() const { return rotation() * Vec3::Up(); }
  Vec3 right() const { return rotation() * Vec3::Right(); }

  Vec3 TransformPoint(Vec3 local) const;
  Vec3 InverseTransformPoint(Vec3 world) const;

  // Re-parents under `parent` (nullptr: a root). With worldPositionStays the
  // world position, rotation and (approximately) scale are kept.
  void SetParent(Transform* parent, bool worldPositionStays = true);
  bool IsChildOf(const Transform* ancestor) const;

  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling();

 private:
  friend class Scene;
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
};

// What a renderer makes of a component. The drawable classes set it in their
// constructors, so a frame's walk over the scene tells them apart without a
// cast per component (casts were a tenth of a software-rendered frame).
enum class DrawKind : uint8_t {
  None, Model, Renderer, Particles, Line, Trail, Canvas, CanvasGroup, Image, Text, Button, InputField
};

class Component {
 public:
  virtual ~Component() = default;
  GameObject* gameObject = nullptr;
  Transform& transform() const;
  Scene& scene() const;
  // Called once the component is on its object, before a behaviour's Awake:
  // the first moment it knows its scene.
  virtual void OnAttach() {}
  // Called by the owner when it is destroyed, for components that are not behaviours.
  virtual void OnComponentDestroy() {}
  DrawKind drawKind() const { return drawKind_; }

 protected:
  void SetDrawKind(DrawKind kind) { drawKind_ = kind; }

 private:
  DrawKind drawKind_ = DrawKind::None;
};

// The component as a T when it is one, for the drawable classes (those with a
// kDrawKind); their subclasses keep the kind, so the cast is sound.
template <class T, class C>
T* DrawableAs(C* c) {
  using Plain = std::remove_const_t<T>;
  return c && c->drawKind() == Plain::kDrawKind ? static_cast<T*>(c) : nullptr;
}

class GameObject {
 public:
  GameObject(Scene* scene, std::string name);
  ~GameObject();
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;

  std::string name;
  int layer = 0;

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }
  Scene& scene() const { return *scene_; }
  ObjectHandle handle() const { return handle_; }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const;
  void SetActive(bool active);
  // True from Destroy() until the object is gone at the end of the frame.
  bool destroyPending() const { return destroyPending_; }

  template <class T, class... Args>
  T* AddComponent(Args&&... args) {
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = owned.get();
    Attach(std::move(owned));
    return raw;
  }

  template <class T>
  T* GetComponent() const {
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
  }

  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy()) return nullptr;
    if (auto* t = GetComponent<T>()) return t;
    for (Transform* child : transform_.children())
      if (auto* t = child->gameObject->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }

  template <class T>
  void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy()) return;
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    for (Transform* child : transform_.children())
      child->gameObject->GetComponentsInChildren<T>(out, includeInactive);
  }

  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

 private:
  friend class Scene;
  void Attach(std::unique_ptr<Component> c);

  Scene* scene_;
  ObjectHandle handle_;
  Transform transform_;
  bool activeSelf_ = true;
  bool destroyPending_ = false;
  uint64_t creation_ = 0;  // creation order within the scene
  std::vector<std::unique_ptr<Component>> components_;
};

// Base of every game class that lives on an object. The scene calls the
// lifecycle steps; `enabled` gates OnEnable/OnDisable and Update.
class Behaviour : public Component {
 public:
  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  // Active object and enabled behaviour: the behaviour receives updates.
  bool isActiveAndEnabled() const;

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  // The application is quitting (window closed or the script ended).
  virtual void OnApplicationQuit() {}
  // The application gained or lost the focus (a phone sends the game to the
  // background; a desktop window is minimised or left).
  virtual void OnApplicationFocus(bool /*hasFocus*/) {}

  // Order of joining the scene, the order of updates; 0 before it is on an object.
  uint64_t creationOrder() const { return order_; }

  // Routines owned by this behaviour; they end with it.
  RoutineId StartRoutine(Routine routine);
  void StopRoutine(RoutineId id);
  void StopAllRoutines();

 private:
  friend class Scene;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool enabledCalled_ = false;  // OnEnable ran and OnDisable has not yet
  uint64_t order_ = 0;          // creation order, the order of updates
};

}  // namespace mg

namespace mg {

template <class T>
Ref<T>::Ref(T* component)
    : handle_(component ? component->gameObject->handle() : ObjectHandle{}), ptr_(component) {}

template <class T>
T* Ref<T>::Get() const {
  return ptr_ && handle_.Get() ? ptr_ : nullptr;
}

}  // namespace mg
