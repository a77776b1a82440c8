/*
 * Owns game objects in reusable slots and carries them from creation through activation to
 * destruction, one frame per Tick. Handles name a slot and a generation, so an outdated one finds
 * nothing. Behaviours also sit in one flat list; a destroyed one leaves a null there, which keeps
 * the index loops valid until FlushDestroyed compacts the list. Destroy only queues, and Tick
 * flushes the queue after updates, systems, routines and tweens have run.
 */
#include "platform/Scene.h"

#include <algorithm>
#include <cassert>
#include <cstdio>
#include <cstdlib>

#include "platform/Clock.h"
#include "platform/Pool.h"
#include "platform/Tween.h"

namespace mg {

// The scene MakeCurrent set, for the code that runs inside it (Svc(), handles,
// pools, ray casts, tweens).
Scene* Scene::current_ = nullptr;

namespace {
// Counts scenes made in the process, so no two share an id.
uint32_t g_lastSceneId = 0;
}  // namespace

Scene* Scene::Current() {
  if (!current_) {
    std::fprintf(stderr,
                 "fatal: no current scene: the caller runs outside a Scene::MakeCurrent (hold one while "
                 "building or driving a scene)\n");
    std::abort();
  }
  return current_;
}

Scene::Scene(Services services) : id_(++g_lastSceneId), services_(std::move(services)) {
  tweens_ = std::make_unique<TweenEngine>();
}

Scene::~Scene() {
  {
    MakeCurrent self(*this);  // OnDestroy and OnDisable run inside their scene
    // Makes DestroyNow destroy pooled children too instead of handing them back to their pools.
    tearingDown_ = true;
    tweens_->KillAll();
    routines_.Clear();
    // Roots from last to first, so later objects (which may refer to earlier
    // managers) go first.
    std::vector<GameObject*> roots = Roots();
    for (auto it = roots.rbegin(); it != roots.rend(); ++it) DestroyNow(*it);
  }
  // Gone while a MakeCurrent of it is still held: nothing is current until it ends.
  if (current_ == this) current_ = nullptr;
}

GameObject* Scene::CreateObject(std::string name, Transform* parent, bool active) {
  uint32_t index;
  if (!freeSlots_.empty()) {
    index = freeSlots_.back();
    freeSlots_.pop_back();
  } else {
    index = static_cast<uint32_t>(slots_.size());
    slots_.push_back({});
  }
  Slot& slot = slots_[index];
  // The generation rises at creation and again at destruction: a new slot holds its first object
  // at 1, goes to 2 when that dies and to 3 on reuse, so a handle with 1 no longer matches. Zero
  // is skipped on wrap-around because Find takes it for an empty handle.
  slot.generation++;
  if (slot.generation == 0) slot.generation = 1;
  slot.object = std::make_unique<GameObject>(this, std::move(name));
  GameObject* go = slot.object.get();
  go->handle_ = {index, id_, slot.generation};
  go->activeSelf_ = active;
  go->creation_ = nextCreation_++;
  rootsDirty_ = true;
  if (parent) {
    go->transform_.parent_ = parent;
    parent->children_.push_back(&go->transform_);
  }
  ++liveObjects_;
  return go;
}

GameObject* Scene::Find(ObjectHandle h) const {
  if (h.generation == 0 || h.scene != id_ || h.index >= slots_.size()) return nullptr;
  const Slot& s = slots_[h.index];
  return s.generation == h.generation ? s.object.get() : nullptr;
}

// Goes by slot order, so among equal names the lowest slot wins, which need not be the oldest
// object.
GameObject* Scene::FindRoot(const std::string& name) const {
  for (const Slot& s : slots_)
    if (s.object && !s.object->transform_.parent_ && s.object->name == name) return s.object.get();
  return nullptr;
}

const std::vector<GameObject*>& Scene::Roots() const {
  if (rootsDirty_) {
    roots_.clear();
    for (const Slot& s : slots_)
      if (s.object && !s.object->transform_.parent_) roots_.push_back(s.object.get());
    // Slots are reused, so slot order is not creation order.
    std::sort(roots_.begin(), roots_.end(),
              [](const GameObject* a, const GameObject* b) { return a->creation_ < b->creation_; });
    rootsDirty_ = false;
  }
  return roots_;
}

void Scene::Destroy(GameObject* go, float delay) {
  if (!go || go->destroyPending_) return;
  // Leaves destroyPending_ unset, so an immediate Destroy can still come first; the delayed
  // entry's handle then resolves to nothing and is dropped. With time_ at 10 and a delay of 2, the
  // object goes at the first flush from 12 on.
  if (delay > 0) {
    delayedDestroy_.push_back({go->handle(), time_ + delay});
    return;
  }
  go->destroyPending_ = true;
  pendingDestroy_.push_back(go->handle());
}

void Scene::OnComponentAdded(GameObject* go, Component* c) {
  auto* b = dynamic_cast<Behaviour*>(c);
  if (!b) return;
  b->order_ = nextOrder_++;
  behaviours_.push_back(b);
  if (go->activeInHierarchy()) {
    // Set before the call, so a change of state inside Awake cannot run it a second time.
    b->awoken_ = true;
    b->Awake();
    // Checked afresh, since Awake may have disabled the behaviour, deactivated its object or
    // already led to OnEnable.
    if (b->enabled_ && go->activeInHierarchy() && !b->enabledCalled_) {
      b->enabledCalled_ = true;
      b->OnEnable();
    }
  }
}

void Scene::Activate(GameObject* go) {
  if (!go->activeSelf_) return;
  for (auto& c : go->components_) {
    auto* b = dynamic_cast<Behaviour*>(c.get());
    if (!b) continue;
    if (!b->awoken_) {
      b->awoken_ = true;
      b->Awake();
    }
    if (b->enabled_ && !b->enabledCalled_ && go->activeInHierarchy()) {
      b->enabledCalled_ = true;
      b->OnEnable();
    }
  }
  // Copy: an OnEnable may add children.
  auto children = go->transform_.children_;
  for (Transform* t : children) Activate(t->gameObject);
}

void Scene::Deactivate(GameObject* go) {
  for (auto& c : go->components_) {
    auto* b = dynamic_cast<Behaviour*>(c.get());
    if (!b) continue;
    // Stops routines of disabled behaviours as well; OnEnabledChanged leaves them running, so
    // disabling alone does not end a routine.
    routines_.StopAllOf(b);
    if (b->enabledCalled_) {
      b->enabledCalled_ = false;
      b->OnDisable();
    }
  }
  auto children = go->transform_.children_;
  for (Transform* t : children)
    if (t->gameObject->activeSelf_) Deactivate(t->gameObject);
}

void Scene::OnActiveChanged(GameObject* go, bool was) {
  bool now = go->activeInHierarchy();
  // Switching an object under an inactive parent gives false before and after, so no callback
  // runs.
  if (now == was) return;
  if (now) Activate(go);
  else Deactivate(go);
}

void Scene::OnEnabledChanged(Behaviour* b) {
  // Under an inactive object the flag is merely kept; Activate reads it later.
  if (!b->gameObject->activeInHierarchy()) return;
  if (b->enabled_ && !b->enabledCalled_) {
    if (!b->awoken_) {
      b->awoken_ = true;
      b->Awake();
    }
    b->enabledCalled_ = true;
    b->OnEnable();
  } else if (!b->enabled_ && b->enabledCalled_) {
    b->enabledCalled_ = false;
    b->OnDisable();
  }
}

void Scene::DestroyNow(GameObject* go) {
  // Children first, last to first.
  auto children = go->transform_.children_;
  for (auto it = children.rbegin(); it != children.rend(); ++it) {
    // A pooled object only borrowed this parent: it goes back to its pool.
    if (!tearingDown_ && Pool::Reclaim(*(*it)->gameObject)) continue;
    DestroyNow((*it)->gameObject);
  }
  // A pass of its own, so every behaviour here is disabled before the first OnDestroy runs.
  for (auto& c : go->components_) {
    if (auto* b = dynamic_cast<Behaviour*>(c.get())) {
      routines_.StopAllOf(b);
      if (b->enabledCalled_) {
        b->enabledCalled_ = false;
        b->OnDisable();
      }
    }
  }
  for (auto& c : go->components_) {
    if (auto* b = dynamic_cast<Behaviour*>(c.get())) {
      if (b->awoken_) b->OnDestroy();
      std::replace(behaviours_.begin(), behaviours_.end(), b, static_cast<Behaviour*>(nullptr));
    } else {
      c->OnComponentDestroy();
    }
  }
  if (go->transform_.parent_) std::erase(go->transform_.parent_->children_, &go->transform_);
  // A child still attached, such as one added by an OnDestroy, becomes a root rather than point
  // into freed memory.
  for (Transform* t : go->transform_.children_) t->parent_ = nullptr;
  ObjectHandle h = go->handle_;
  Slot& slot = slots_[h.index];
  slot.generation++;
  if (slot.generation == 0) slot.generation = 1;
  // Taken out of the slot first, so its destructor runs when Find no longer returns it and the
  // slot can be reused.
  std::unique_ptr<GameObject> dying = std::move(slot.object);
  rootsDirty_ = true;
  freeSlots_.push_back(h.index);
  --liveObjects_;
  dying.reset();
}

void Scene::FlushDestroyed() {
  for (auto it = delayedDestroy_.begin(); it != delayedDestroy_.end();) {
    // The small margin absorbs rounding in time_, which is a sum of frame steps.
    if (it->due <= time_ + 1e-9) {
      if (GameObject* go = Find(it->handle)) Destroy(go);
      it = delayedDestroy_.erase(it);
    } else {
      ++it;
    }
  }
  // Destroying may queue more (OnDestroy destroying others); loop until quiet.
  while (!pendingDestroy_.empty()) {
    // Moved out because callbacks append to the queue during the walk. Handles are looked up
    // again, as a parent earlier in the batch may have taken its child along.
    auto batch = std::move(pendingDestroy_);
    pendingDestroy_.clear();
    for (ObjectHandle h : batch)
      if (GameObject* go = Find(h)) DestroyNow(go);
  }
  std::erase(behaviours_, nullptr);
}

void Scene::RunStarts() {
  // Behaviours added during a Start get theirs in the same pass.
  for (size_t i = 0; i < behaviours_.size(); ++i) {
    Behaviour* b = behaviours_[i];
    // An inactive or disabled behaviour is passed over and gets its Start in the first later frame
    // that finds it active.
    if (b && !b->started_ && b->isActiveAndEnabled()) {
      b->started_ = true;
      b->Start();
    }
  }
}

void Scene::AddSystem(FramePhase phase, FrameSystem* system) { systems_.push_back({phase, system}); }
void Scene::RemoveSystem(FrameSystem* system) {
  std::erase_if(systems_, [&](auto& p) { return p.second == system; });
}

void Scene::Tick() {
  MakeCurrent self(*this);
  delta_ = services_.clock ? services_.clock->NextFrame() : 1.0f / 60.0f;
  time_ += delta_;
  ++frame_;

  RunStarts();
  size_t count = behaviours_.size();  // behaviours created during Update wait for the next frame
  for (size_t i = 0; i < count; ++i) {
    Behaviour* b = behaviours_[i];
    // One enabled during this loop has not started yet, so its first Update waits for the next
    // frame.
    if (b && b->started_ && b->isActiveAndEnabled()) b->Update();
  }
  for (auto phase : {FramePhase::Agents, FramePhase::Animators})
    for (size_t i = 0; i < systems_.size(); ++i)
      if (systems_[i].first == phase) systems_[i].second->Step(delta_);
  routines_.Step(delta_);
  tweens_->Step(delta_);
  FlushDestroyed();
  input_.EndFrame();
}

void Scene::Focus(bool hasFocus) {
  MakeCurrent self(*this);
  // Reaches inactive and disabled behaviours too, and those added during the pass, since the size
  // is read each time.
  for (size_t i = 0; i < behaviours_.size(); ++i)
    if (Behaviour* b = behaviours_[i]) b->OnApplicationFocus(hasFocus);
}

void Scene::Quit() {
  MakeCurrent self(*this);
  for (size_t i = 0; i < behaviours_.size(); ++i)
    if (Behaviour* b = behaviours_[i]) b->OnApplicationQuit();
}

}  // namespace mg
