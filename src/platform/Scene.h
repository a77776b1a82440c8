#pragma once
// The scene owns every object and runs the frame. The frame order lives in
// Tick and nowhere else.
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/Routine.h"
#include "platform/Services.h"
#include "platform/Templates.h"

namespace mg {

class Camera;
class TweenEngine;

// Something the scene steps once per frame in a fixed phase (agents, animators).
class FrameSystem {
 public:
  virtual ~FrameSystem() = default;
  virtual void Step(float dt) = 0;
};

enum class FramePhase { Agents, Animators };

class Scene {
 public:
  explicit Scene(Services services);
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  // Makes a scene the current one for as long as it lives, then puts back the
  // one before. The only way a scene becomes current: the app holds one for its
  // scene, tests for theirs, and Tick and teardown take their own.
  class MakeCurrent {
   public:
    explicit MakeCurrent(Scene& scene) : previous_(current_) { current_ = &scene; }
    ~MakeCurrent() { current_ = previous_; }
    MakeCurrent(const MakeCurrent&) = delete;
    MakeCurrent& operator=(const MakeCurrent&) = delete;

   private:
    Scene* previous_;
  };

  // The scene being run. Asking while none is current is a wiring fault: it
  // stops the program with a line naming the missing MakeCurrent.
  static Scene* Current();
  static bool HasCurrent() { return current_ != nullptr; }
  // Unique in the process and never reused, so handles of a scene that is
  // gone never resolve in a later one.
  uint32_t id() const { return id_; }

  GameObject* CreateObject(std::string name, Transform* parent = nullptr, bool active = true);
  // Deferred to the end of the frame, or to the first frame end `delay` seconds on.
  void Destroy(GameObject* object, float delay = 0);
  void Destroy(ObjectHandle h, float delay = 0) {
    if (GameObject* go = Find(h)) Destroy(go, delay);
  }
  GameObject* Find(ObjectHandle h) const;
  // The first root object with that name (active or not), or nullptr.
  GameObject* FindRoot(const std::string& name) const;
  // Root objects in creation order. Cached: valid until objects are created,
  // destroyed or re-parented.
  const std::vector<GameObject*>& Roots() const;
  void MarkRootsDirty() { rootsDirty_ = true; }

  // One frame: Start of new behaviours, Update, agents, animators, routines,
  // tweens, end-of-frame destruction. Input is fed before the call.
  void Tick();
  // Calls OnApplicationQuit on every behaviour, in creation order.
  void Quit();
  // Calls OnApplicationFocus on every behaviour, in creation order.
  void Focus(bool hasFocus);

  RoutineScheduler& routines() { return routines_; }
  TweenEngine& tweens() { return *tweens_; }
  Input& input() { return input_; }
  Services& services() { return services_; }
  Templates& templates() { return templates_; }
  void AddSystem(FramePhase phase, FrameSystem* system);
  void RemoveSystem(FrameSystem* system);

  // The scene's one T (its animators, agents, pools, colliders), made from the
  // scene on first use. It lives as long as the scene, after its last object.
  template <class T>
  T& System() {
    for (auto& [type, system] : ownSystems_)
      if (type == typeid(T)) return *static_cast<T*>(system.get());
    auto made = std::make_shared<T>(*this);
    T& system = *made;
    ownSystems_.emplace_back(typeid(T), std::move(made));
    return system;
  }

  // The camera the game draws and picks with; nullptr until one is set, and
  // again once that camera's object is destroyed.
  Camera* mainCamera() const { return mainCamera_; }
  void SetMainCamera(Camera* camera) { mainCamera_ = camera; }

  double time() const { return time_; }        // game seconds since the scene began
  float deltaTime() const { return delta_; }
  uint64_t frameCount() const { return frame_; }
  int objectCount() const { return liveObjects_; }

  // Internal, used by GameObject and Behaviour.
  void OnComponentAdded(GameObject* go, Component* c);
  void OnActiveChanged(GameObject* go, bool wasActiveInHierarchy);
  void OnEnabledChanged(Behaviour* b);

 private:
  struct Slot {
    std::unique_ptr<GameObject> object;
    uint32_t generation = 0;
  };
  struct Delayed {
    ObjectHandle handle;
    double due;
  };

  void Activate(GameObject* go);
  void Deactivate(GameObject* go);
  void DestroyNow(GameObject* go);
  void FlushDestroyed();
  void RunStarts();

  static Scene* current_;
  // First, so it goes last: objects leave their systems as they die.
  std::vector<std::pair<std::type_index, std::shared_ptr<void>>> ownSystems_;
  uint32_t id_;
  Services services_;
  std::vector<Slot> slots_;
  std::vector<uint32_t> freeSlots_;
  std::vector<Behaviour*> behaviours_;  // creation order; nulls compacted after the frame
  std::vector<ObjectHandle> pendingDestroy_;
  std::vector<Delayed> delayedDestroy_;
  std::vector<std::pair<FramePhase, FrameSystem*>> systems_;
  RoutineScheduler routines_;
  std::unique_ptr<TweenEngine> tweens_;
  Input input_;
  Templates templates_;
  double time_ = 0;
  float delta_ = 0;
  uint64_t frame_ = 0;
  uint64_t nextOrder_ = 1;
  int liveObjects_ = 0;
  uint64_t nextCreation_ = 1;
  mutable std::vector<GameObject*> roots_;
  mutable bool rootsDirty_ = true;
  bool tearingDown_ = false;
  Camera* mainCamera_ = nullptr;
};

// Shortcuts for game code.
inline Services& Svc() { return Scene::Current()->services(); }

}  // namespace mg
