#pragma once
// Plays an animator controller (content, see AnimatorController.h) on an
// object. Each step the highest state whose condition holds becomes current,
// else the default state. States are read from the highest down, and a
// trigger is used up by the step that reads it (one waiting under a higher
// state that holds stays set); a state a trigger started stays until its clip
// has played through or a higher state holds. Entering a state restarts its clip and fires its time-0 events.
// A clip advances by the step times its speed parameter; every event in
// (previous time, new time] fires in order, however many one step passes. A
// looping clip wraps; a finished one holds its last frame. Tracks then pose the
// nodes below the object.
//
// The scene's animator pass steps every live animator once per frame, after
// the agents and before routines, in creation order; the clips' events run
// there, on the main thread.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/AnimatorController.h"
#include "platform/GameObject.h"
#include "platform/Handle.h"

namespace mg {

class AnimatorSystem;

class Animator : public Behaviour {
 public:
  Animator();

  // Parameters start at their defaults; the next step enters afresh.
  void SetController(std::shared_ptr<const AnimatorController> controller);
  const AnimatorController* controller() const { return controller_.get(); }

  // A name the controller lacks (or of another type) is ignored, with one
  // warning per name.
  void SetBool(const std::string& name, bool value);
  bool GetBool(const std::string& name) const;
  void SetFloat(const std::string& name, float value);
  float GetFloat(const std::string& name) const;
  void SetTrigger(const std::string& name);
  void ResetTrigger(const std::string& name);
  // Set and not yet used up.
  bool IsTriggerSet(const std::string& name) const;

  // For dumps: the current state ("" before the first step) and how far its
  // clip is, in seconds (within the pass for a looping clip).
  const std::string& stateName() const;
  float clipTime() const;

  // The animator pass calls this once per frame.
  void Step(float dt);

  void Awake() override;
  void OnEnable() override;  // a re-activated animator starts its states afresh
  void OnDestroy() override;

 private:
  friend class AnimatorSystem;

  int Slot(const std::string& name, AnimatorParameterType type) const;
  void Warn(const std::string& name, const char* type) const;
  void BindTracks();
  // Each returns false when an event left the animator unable to go on (it
  // was switched off, or given another controller).
  bool Enter(int state, bool byTrigger);
  bool Advance(float dt);
  bool Fire(const AnimationEvent& e, double at);
  void Pose();

  AnimatorSystem* system_ = nullptr;
  std::shared_ptr<const AnimatorController> controller_;
  std::vector<float> values_;  // per parameter; bools and triggers 0 or 1
  int state_ = -1;
  bool heldByTrigger_ = false;
  double time_ = 0;  // clip time since entering, not wrapped
  uint64_t epoch_ = 0;  // bumped when the playback starts over
  bool bound_ = false;
  std::vector<std::vector<ObjectHandle>> trackNodes_;  // per clip, per track
  mutable std::vector<std::string> warned_;
};

}  // namespace mg
