/*
 * Plays clips on a model, choosing the state from named parameters. A system per scene steps the
 * active animators; a step picks a state, enters it if it changed or a trigger fired, advances the
 * time while firing clip events, then poses the nodes. Events run outside code in the middle of a
 * step and may disable the animator or swap its controller. Both a swap and a re-enable raise
 * epoch_, and Fire, Enter and Advance return false so that the step ends at once.
 */
#include "platform/Animator.h"

#include <algorithm>
#include <cmath>

#include "platform/Log.h"
#include "platform/MemberSystem.h"
#include "platform/Renderer.h"
#include "platform/Scene.h"

namespace mg {

// Steps the animators of one scene: the scene's own, made when the first one wakes.
class AnimatorSystem final : public MemberSystem<AnimatorSystem, Animator> {
 public:
  explicit AnimatorSystem(Scene& scene) : MemberSystem(scene, FramePhase::Animators) {}
  void Step(float dt) override;
};

namespace {
const char* TypeName(AnimatorParameterType t) {
  switch (t) {
    case AnimatorParameterType::Bool: return "bool";
    case AnimatorParameterType::Float: return "float";
    case AnimatorParameterType::Trigger: return "trigger";
  }
  return "";
}

// Linear between keys in ascending time, held flat past either end.
template <class Mix>
auto SampleKeys(const std::vector<TrackKey>& keys, float t, Mix mix) {
  // Needs at least one key. Passing the same key twice with factor 0 gives its plain value.
  if (t <= keys.front().time) return mix(keys.front(), keys.front(), 0.0f);
  // Keys sharing a time cannot cause a division by zero: t would have matched the earlier one.
  // With keys at 0 and 2, t = 0.5 mixes a quarter of the second.
  for (size_t i = 1; i < keys.size(); ++i)
    if (t <= keys[i].time)
      return mix(keys[i - 1], keys[i], (t - keys[i - 1].time) / (keys[i].time - keys[i - 1].time));
  return mix(keys.back(), keys.back(), 0.0f);
}
}  // namespace

// ---- the system ----

void AnimatorSystem::Step(float dt) {
  // Walks a copy, because an event may wake or destroy animators and so change the member list
  // during the loop.
  stepping_ = members_;
  for (Animator* a : stepping_)
    if (a && a->isActiveAndEnabled()) a->Step(dt);
  stepping_.clear();
}

// ---- the animator ----

Animator::Animator() = default;

void Animator::Awake() { system_ = AnimatorSystem::Join(this); }
void Animator::OnDestroy() { AnimatorSystem::Leave(this, system_); }

// Enabling starts over: state -1 makes the next step enter a state afresh, and the nodes are
// looked up again. Parameter values are kept.
void Animator::OnEnable() {
  state_ = -1;
  time_ = 0;
  bound_ = false;
  ++epoch_;
}

void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
  controller_ = std::move(controller);
  // Values lie in the order of the controller's parameters, so one index serves both; a swap puts
  // them back to their defaults.
  values_.clear();
  if (controller_)
    for (const AnimatorParameter& p : controller_->parameters()) values_.push_back(p.defaultValue);
  state_ = -1;
  time_ = 0;
  bound_ = false;
  trackNodes_.clear();
  ++epoch_;
}

// Gives the parameter's index, or -1 with a warning if the name is missing or has another type.
// The setters then do nothing and the getters give false or 0.
int Animator::Slot(const std::string& name, AnimatorParameterType type) const {
  int i = controller_ ? controller_->FindParameter(name) : -1;
  if (i < 0 || controller_->parameters()[static_cast<size_t>(i)].type != type) {
    Warn(name, TypeName(type));
    return -1;
  }
  return i;
}

void Animator::Warn(const std::string& name, const char* type) const {
  // One warning per name, so a call repeated each frame does not flood the log.
  if (std::find(warned_.begin(), warned_.end(), name) != warned_.end()) return;
  warned_.push_back(name);
  Log::Warning("Animator on " + gameObject->name + ": no " + type + " parameter \"" + name + "\"");
}

void Animator::SetBool(const std::string& name, bool value) {
  int i = Slot(name, AnimatorParameterType::Bool);
  if (i >= 0) values_[static_cast<size_t>(i)] = value ? 1.0f : 0.0f;
}

bool Animator::GetBool(const std::string& name) const {
  int i = Slot(name, AnimatorParameterType::Bool);
  return i >= 0 && values_[static_cast<size_t>(i)] != 0;
}

void Animator::SetFloat(const std::string& name, float value) {
  int i = Slot(name, AnimatorParameterType::Float);
  if (i >= 0) values_[static_cast<size_t>(i)] = value;
}

float Animator::GetFloat(const std::string& name) const {
  int i = Slot(name, AnimatorParameterType::Float);
  return i >= 0 ? values_[static_cast<size_t>(i)] : 0.0f;
}

void Animator::SetTrigger(const std::string& name) {
  int i = Slot(name, AnimatorParameterType::Trigger);
  if (i >= 0) values_[static_cast<size_t>(i)] = 1.0f;
}

void Animator::ResetTrigger(const std::string& name) {
  int i = Slot(name, AnimatorParameterType::Trigger);
  if (i >= 0) values_[static_cast<size_t>(i)] = 0.0f;
}

bool Animator::IsTriggerSet(const std::string& name) const {
  int i = Slot(name, AnimatorParameterType::Trigger);
  return i >= 0 && values_[static_cast<size_t>(i)] != 0;
}

const std::string& Animator::stateName() const {
  static const std::string none;
  if (!controller_ || state_ < 0) return none;
  return controller_->states()[static_cast<size_t>(state_)].name;
}

float Animator::clipTime() const {
  if (!controller_ || state_ < 0) return 0;
  const AnimatorStateInfo& s = controller_->states()[static_cast<size_t>(state_)];
  const AnimationClip& clip = controller_->clips()[static_cast<size_t>(s.clip)];
  // time_ keeps counting through the passes of a loop: at 5 s a 2 s clip stands at 1 s if it
  // loops, and at its end, 2 s, if not.
  double t = clip.loop ? std::fmod(time_, static_cast<double>(clip.length))
                       : std::min(time_, static_cast<double>(clip.length));
  return static_cast<float>(t);
}

// Builds one row per clip and one handle per track, in the controller's order, so Pose can use the
// same indexes.
void Animator::BindTracks() {
  bound_ = true;
  trackNodes_.clear();
  for (const AnimationClip& clip : controller_->clips()) {
    std::vector<ObjectHandle>& nodes = trackNodes_.emplace_back();
    for (const AnimationTrack& track : clip.tracks) {
      Transform* t = track.path.empty() ? &transform() : transform().Find(track.path);
      if (!t) {
        Log::Warning("Animator on " + gameObject->name + ": clip \"" + clip.name + "\" has no node \"" +
                     track.path + "\"");
      }
      // A missing node still takes its place with an empty handle, or the later tracks would move
      // the wrong nodes.
      nodes.push_back(t ? t->gameObject->handle() : ObjectHandle{});
    }
  }
}

void Animator::Step(float dt) {
  if (!controller_) return;
  // Held for the step, so an event that swaps the controller cannot pull the
  // clips away from under it.
  std::shared_ptr<const AnimatorController> keep = controller_;
  const AnimatorController& c = *keep;
  // Binding waits for the first step, so nodes added after SetController are still found.
  if (!bound_) BindTracks();

  int next = -1;
  bool byTrigger = false;
  // The first state in priority order whose condition holds wins. Parameters set by an event later
  // in this step count from the next one.
  for (int i : c.byPriority()) {
    const AnimatorStateInfo& s = c.states()[static_cast<size_t>(i)];
    float& v = values_[static_cast<size_t>(s.parameter)];
    if (s.condition == StateCondition::Trigger && v != 0) {
      // Taking a trigger uses it up. Triggers of states further down stay set, because the loop
      // ends here, and can win a later step.
      v = 0;
      next = i;
      byTrigger = true;
      break;
    }
    if (s.condition == StateCondition::Bool && v != 0) {
      next = i;
      break;
    }
    // A state entered by trigger keeps its place until its clip has run once, looping or not.
    // States earlier in the order can interrupt it; later ones have to wait.
    if (i == state_ && heldByTrigger_ && time_ < c.clips()[static_cast<size_t>(s.clip)].length) {
      next = i;
      break;
    }
  }
  if (next < 0) next = c.defaultState();
  // A trigger restarts its clip even if that state is already playing; a bool that stays on does
  // not.
  if (next != state_ || byTrigger) {
    if (!Enter(next, byTrigger)) return;
  }
  if (!Advance(dt)) return;
  Pose();
}

bool Animator::Fire(const AnimationEvent& e, double at) {
  uint64_t epoch = epoch_;
  time_ = at;  // an event that asks sees the clip at the event's time
  if (!e.operation->Invoke(*gameObject, e.intParameter)) {
    Log::Error("Animator on " + gameObject->name + ": no receiver for event \"" + e.function + "\"");
  }
  // False means the event disabled the animator, or raised the epoch by a new controller or a
  // re-enable. Callers must then stop without touching state_ or time_, which may already belong
  // to the new setup.
  return epoch == epoch_ && isActiveAndEnabled();
}

bool Animator::Enter(int state, bool byTrigger) {
  state_ = state;
  heldByTrigger_ = byTrigger;
  time_ = 0;
  const AnimatorStateInfo& s = controller_->states()[static_cast<size_t>(state)];
  const AnimationClip& clip = controller_->clips()[static_cast<size_t>(s.clip)];
  for (const AnimationEvent& e : clip.events) {
    // Events at time 0 fire here, since Advance skips whatever lies at its starting time. Stopping
    // at the first later one relies on events sorted by time.
    if (e.time > 0) break;
    if (!Fire(e, 0)) return false;
  }
  return true;
}

bool Animator::Advance(float dt) {
  const AnimatorStateInfo& s = controller_->states()[static_cast<size_t>(state_)];
  const AnimationClip& clip = controller_->clips()[static_cast<size_t>(s.clip)];
  // Clips do not play backwards: a negative speed holds them.
  float speed = clip.speedParameter >= 0 ? std::max(0.0f, values_[static_cast<size_t>(clip.speedParameter)])
                                         : 1.0f;
  const double length = clip.length;
  const double from = time_;
  double to = from + static_cast<double>(dt) * speed;
  if (!clip.loop) to = std::min(to, length);
  // No time has passed: a speed of 0, or a clip without loop that is already at its end. Its last
  // events therefore do not fire again.
  if (to <= from) return true;
  // Walk the passes the step covers: events of pass k sit at k * length + time.
  auto first = static_cast<int64_t>(std::floor(from / length));
  auto last = clip.loop ? static_cast<int64_t>(std::floor(to / length)) : 0;
  // Fires what lies after from, up to and including to. With length 1, a step from 0.9 to 2.1
  // covers passes 0 to 2: an event at 0.5 is skipped in pass 0, fires at 1.5, and at 2.5 is still
  // ahead.
  for (int64_t k = first; k <= last; ++k) {
    for (const AnimationEvent& e : clip.events) {
      double at = static_cast<double>(k) * length + e.time;
      if (at <= from) continue;
      if (at > to) break;
      if (!Fire(e, at)) return false;
    }
  }
  // Fire left time_ at the last event, so the step's full end is set here.
  time_ = to;
  return true;
}

// Writes the clip's values at the current time into the bound nodes. Nodes without a track in this
// clip keep what they had.
void Animator::Pose() {
  const AnimatorStateInfo& s = controller_->states()[static_cast<size_t>(state_)];
  const AnimationClip& clip = controller_->clips()[static_cast<size_t>(s.clip)];
  const std::vector<ObjectHandle>& nodes = trackNodes_[static_cast<size_t>(s.clip)];
  float t = clipTime();
  for (size_t i = 0; i < clip.tracks.size(); ++i) {
    // Looked up by handle at each pose, so a node that no longer exists is skipped.
    GameObject* node = scene().Find(nodes[i]);
    if (!node) continue;
    const AnimationTrack& track = clip.tracks[i];
    Transform& tr = node->transform();
    auto vec = [](const TrackKey& a, const TrackKey& b, float f) { return Lerp(a.value, b.value, f); };
    switch (track.property) {
      case TrackProperty::Position: tr.localPosition = SampleKeys(track.keys, t, vec); break;
      case TrackProperty::Scale: tr.localScale = SampleKeys(track.keys, t, vec); break;
      case TrackProperty::Rotation:
        tr.localRotation = SampleKeys(track.keys, t, [](const TrackKey& a, const TrackKey& b, float f) {
          return Quat::Nlerp(a.rotation, b.rotation, f);
        });
        break;
      case TrackProperty::MaterialFloat:
        // A material value travels in the x of the key's vector; a node without a renderer is left
        // alone.
        if (auto* r = node->GetComponent<Renderer>())
          r->SetFloat(track.materialFloat, SampleKeys(track.keys, t, vec).x);
        break;
    }
  }
}

}  // namespace mg
