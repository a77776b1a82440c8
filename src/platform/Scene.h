#pragma once
// The scene owns every object and runs the frame. The frame order lives in
// Tick and nowhere else.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/Routine.h"
#include "platform/Services.h"
#include "platform/Templates.h"

namespace mg {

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

  // The scene being run; set while one exists.
  static Scene* Current() { return current_; }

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
};

// Shortcuts for game code.
inline Services& Svc() { return Scene::Current()->services(); }

}  // namespace mg
