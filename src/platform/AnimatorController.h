#pragma once
// Animator controllers are content: one JSON file per monster kind, shared by
// every animator of that kind. A file looks like this:
//
//   {
//     "parameters": [
//       {"name": "Attacking", "type": "bool"},
//       {"name": "AttackSpeed", "type": "float", "default": 1},
//       {"name": "Damage", "type": "trigger"}
//     ],
//     "clips": [
//       {"name": "Idle", "length": 1.2, "loop": true},
//       {"name": "Attack", "length": 0.8, "speed": "AttackSpeed", "tag": "attack",
//        "tracks": [
//          {"path": "Body/Sword", "property": "rotation",
//           "keys": [{"time": 0, "value": [0, 0, 0]}, {"time": 0.4, "value": [0, 90, 0]}]},
//          {"path": "Body", "property": "_Opacity", "keys": [{"time": 0, "value": 1}]}],
//        "events": [
//          {"time": 0, "function": "StartAutoAttack"},
//          {"time": 0.3, "function": "ShowSlashFx", "int": 0},
//          {"time": 0.8, "function": "EndAutoAttack"}]}
//     ],
//     "states": [
//       {"name": "Idle", "clip": "Idle"},
//       {"name": "Attack", "clip": "Attack", "when": "Attacking", "priority": 10},
//       {"name": "Hit", "clip": "Hit", "when": "Damage", "priority": 1}
//     ]
//   }
//
// parameters: "type" is "bool", "float" or "trigger"; "default" (a number or
//   a bool) is the starting value, false or 0 when absent.
// clips: "length" in seconds (above 0); "loop" false when absent; "speed" names
//   a float parameter that multiplies the playback rate; "tag" is matched by
//   the loader's clip rules. A track keys one property of the node at "path"
//   below the animator's object ("" for the object itself): "position" and
//   "scale" take [x, y, z], "rotation" Euler degrees [x, y, z], and a name
//   starting with "_" a material float of the node's Renderer. Keys are in
//   ascending time and interpolate linearly. An event calls the named
//   operation, with "int" when given, as the clip passes its time (0..length).
// states: exactly one state has no "when": the default, current whenever no
//   other state's condition holds. "when" names a bool (holds while true) or
//   a trigger (holds once it is set, until its clip has played through).
//   Higher "priority" wins (0 when absent); on equal priority the earlier one.
//
// Unknown members are ignored. Loading stops at the first fault with one line
// naming the file and the field.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/GameObject.h"
#include "platform/Math.h"

namespace mg {

// The operations that clip events may call, filled by the game before any
// controller loads, so that loading can refuse a name nobody answers to.
// Fill it before clips play: calls run through the receivers in place.
class AnimationEventRegistry {
 public:
  using Call = std::function<void(GameObject&, std::optional<int>)>;
  // One named operation; several receivers may answer to one name (two kinds
  // that both have a ShowSlashFx), each on the components it finds.
  struct Operation {
    // Receives the animator's object and the event's integer; tells whether
    // it found something to call.
    std::vector<std::function<bool(GameObject&, std::optional<int>)>> receivers;
    // Runs every receiver; false when none found anything to call.
    bool Invoke(GameObject& object, std::optional<int> value) const;
  };

  // A receiver that always answers.
  void Add(const std::string& name, Call call);
  // Calls the operation on the object's T component, when it has one. An
  // integer operation gets 0 from an event without an integer.
  template <class T>
  void Bind(const std::string& name, void (T::*op)()) {
    Slot(name).receivers.push_back([op](GameObject& go, std::optional<int>) {
      T* c = go.GetComponent<T>();
      if (c) (c->*op)();
      return c != nullptr;
    });
  }
  template <class T>
  void Bind(const std::string& name, void (T::*op)(int)) {
    Slot(name).receivers.push_back([op](GameObject& go, std::optional<int> v) {
      T* c = go.GetComponent<T>();
      if (c) (c->*op)(v.value_or(0));
      return c != nullptr;
    });
  }

  bool Has(const std::string& name) const { return ops_.count(name) != 0; }
  // The operation by name, or nullptr. It stays valid after the registry is
  // gone, and sees receivers added later.
  std::shared_ptr<const Operation> Find(const std::string& name) const;

 private:
  Operation& Slot(const std::string& name);
  std::map<std::string, std::shared_ptr<Operation>> ops_;
};

// A loading rule: every clip with this tag must end with this event.
struct ClipRule {
  std::string tag;
  std::string lastEvent;
};

enum class AnimatorParameterType { Bool, Float, Trigger };

struct AnimatorParameter {
  std::string name;
  AnimatorParameterType type = AnimatorParameterType::Bool;
  float defaultValue = 0;  // bools and triggers: 0 or 1
};

struct AnimationEvent {
  float time = 0;
  std::string function;
  std::optional<int> intParameter;
  std::shared_ptr<const AnimationEventRegistry::Operation> operation;  // resolved at load
};

enum class TrackProperty { Position, Rotation, Scale, MaterialFloat };

struct TrackKey {
  float time = 0;
  Vec3 value;     // a material float is in x
  Quat rotation;  // rotation tracks: the Euler value as a quaternion
};

struct AnimationTrack {
  std::string path;  // below the animator's object; "" is the object itself
  TrackProperty property = TrackProperty::Position;
  std::string materialFloat;  // MaterialFloat tracks: the name, like "_Opacity"
  std::vector<TrackKey> keys;  // ascending time, at least one
};

struct AnimationClip {
  std::string name;
  float length = 1;
  bool loop = false;
  int speedParameter = -1;  // index of a float parameter, or -1 for 1
  std::string tag;
  std::vector<AnimationTrack> tracks;
  std::vector<AnimationEvent> events;  // ascending time
};

enum class StateCondition { None, Bool, Trigger };

struct AnimatorStateInfo {
  std::string name;
  int clip = 0;  // index into clips
  StateCondition condition = StateCondition::None;
  int parameter = -1;  // the bool or trigger
  int priority = 0;
};

class AnimatorController {
 public:
  // Reads and checks a controller file. On a fault: nullptr, and `error` gets
  // one line naming the file and the field.
  static std::shared_ptr<const AnimatorController> Load(const std::string& path,
                                                       const AnimationEventRegistry& registry,
                                                       const std::vector<ClipRule>& rules,
                                                       std::string* error);
  // The same from text; `fileName` is only used in the error line.
  static std::shared_ptr<const AnimatorController> Parse(const std::string& text,
                                                        const std::string& fileName,
                                                        const AnimationEventRegistry& registry,
                                                        const std::vector<ClipRule>& rules,
                                                        std::string* error);

  const std::vector<AnimatorParameter>& parameters() const { return parameters_; }
  const std::vector<AnimationClip>& clips() const { return clips_; }
  const std::vector<AnimatorStateInfo>& states() const { return states_; }
  int defaultState() const { return defaultState_; }
  // The conditional states, highest priority first (listing order on ties).
  const std::vector<int>& byPriority() const { return byPriority_; }
  // Index of the parameter, or -1.
  int FindParameter(const std::string& name) const;

 private:
  friend struct ControllerReader;
  std::vector<AnimatorParameter> parameters_;
  std::vector<AnimationClip> clips_;
  std::vector<AnimatorStateInfo> states_;
  int defaultState_ = 0;
  std::vector<int> byPriority_;
};

}  // namespace mg
