/*
 * Turns the JSON text of an animator controller into a checked, index-linked AnimatorController,
 * and keeps the table of named operations that its clip events are bound to while loading. Load
 * reads the file and hands the text to Parse, which runs a ControllerReader over the parsed tree.
 * The reader fills the controller in place, parameters first, then clips, then states, because
 * later sections refer to earlier ones by name and store their indices. The first Fault thrown
 * abandons the half-filled controller and becomes a single error line. The registry must therefore
 * hold its operations before a controller is parsed.
 */
#include "platform/AnimatorController.h"

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <sstream>

#include "platform/Json.h"

namespace mg {

// ---- AnimationEventRegistry ----

bool AnimationEventRegistry::Operation::Invoke(GameObject& object, std::optional<int> value) const {
  // The call stands left of the || so that each receiver runs even after an earlier one has
  // answered. With the operands swapped, short-circuiting would skip the rest. An operation
  // without receivers returns false.
  bool received = false;
  for (const auto& r : receivers) received = r(object, value) || received;
  return received;
}

// Indexing the map creates a null pointer for a new name, which is filled at once. The Operation
// lives on the heap behind a shared pointer, so one that Find handed out earlier is the same
// object that later receivers are appended to.
AnimationEventRegistry::Operation& AnimationEventRegistry::Slot(const std::string& name) {
  auto& op = ops_[name];
  if (!op) op = std::make_shared<Operation>();
  return *op;
}

// Call returns nothing, so the wrapper supplies the true that Invoke counts as an answer.
void AnimationEventRegistry::Add(const std::string& name, Call call) {
  Slot(name).receivers.push_back([call = std::move(call)](GameObject& go, std::optional<int> v) {
    call(go, v);
    return true;
  });
}

// The result shares ownership, which is how an event can keep its operation beyond the registry's
// life. A name never added gives null, and ReadEvents turns that into a fault.
std::shared_ptr<const AnimationEventRegistry::Operation> AnimationEventRegistry::Find(
    const std::string& name) const {
  auto it = ops_.find(name);
  return it == ops_.end() ? nullptr : it->second;
}

// ---- reading ----

namespace {

// The first fault found; carries the field it is about.
struct Fault {
  // A path into the JSON such as "clips[1].events[0].time", put together by Field and Index on the
  // way down.
  std::string field;
  std::string message;
};

std::string Quoted(const std::string& s) { return "\"" + s + "\""; }

// Stream formatting drops trailing zeros, so a length of 0.8 reads "0.8" in the message where
// std::to_string would give "0.800000".
std::string Decimal(float v) {
  std::ostringstream out;
  out << v;
  return out.str();
}

}  // namespace

// Holds references only, so it must not outlive the Parse call that creates it. Every check
// reports by throwing Fault, which lets the nested readers stop without passing error codes
// upward.
struct ControllerReader {
  const AnimationEventRegistry& registry;
  const std::vector<ClipRule>& rules;
  AnimatorController& out;

  // Null means the member is absent. A member written as JSON null is still present, so it goes on
  // to the caller's type check.
  static const Json* Member(const Json& obj, const char* name) {
    auto it = obj.find(name);
    return it == obj.end() ? nullptr : &*it;
  }

  // At the top level `at` is empty and the name stands alone, without a leading dot.
  static std::string Field(const std::string& at, const char* name) {
    return at.empty() ? name : at + "." + name;
  }

  static std::string Index(const std::string& at, size_t i) { return at + "[" + std::to_string(i) + "]"; }

  static const Json& Array(const Json& obj, const char* name, const std::string& at, bool required) {
    static const Json empty = Json::array();
    const Json* m = Member(obj, name);
    if (!m) {
      if (required) throw Fault{Field(at, name), "missing"};
      return empty;
    }
    if (!m->is_array()) throw Fault{Field(at, name), "must be a list"};
    return *m;
  }

  static void RequireObject(const Json& j, const std::string& at) {
    if (!j.is_object()) throw Fault{at, "must be an object"};
  }

  // An absent optional member and an empty string come back alike, so callers treat "when": "" the
  // same as no "when".
  static std::string String(const Json& obj, const char* name, const std::string& at, bool required) {
    const Json* m = Member(obj, name);
    if (!m) {
      if (required) throw Fault{Field(at, name), "missing"};
      return {};
    }
    if (!m->is_string()) throw Fault{Field(at, name), "must be a string"};
    return m->get<std::string>();
  }

  static std::string Name(const Json& obj, const std::string& at) {
    std::string s = String(obj, "name", at, true);
    if (s.empty()) throw Fault{Field(at, "name"), "must not be empty"};
    return s;
  }

  // The empty optional keeps "missing" apart from a written 0, so each caller can decide whether
  // absence is a fault.
  static std::optional<float> Number(const Json& obj, const char* name, const std::string& at) {
    const Json* m = Member(obj, name);
    if (!m) return std::nullopt;
    if (!m->is_number()) throw Fault{Field(at, name), "must be a number"};
    return m->get<float>();
  }

  // The member must exist: the lookup is dereferenced unchecked, so callers test with Member
  // first. A number written as 3.0 is a float to the parser and is refused.
  static int Integer(const Json& obj, const char* name, const std::string& at) {
    const Json& v = *Member(obj, name);
    if (!v.is_number_integer()) throw Fault{Field(at, name), "must be an integer"};
    // The parser keeps non-negative numbers unsigned, so each kind is checked as itself.
    bool fits = v.is_number_unsigned() ? v.get<uint64_t>() <= INT32_MAX
                                       : v.get<int64_t>() >= INT32_MIN && v.get<int64_t>() <= INT32_MAX;
    // For example, 3000000000 is held unsigned, exceeds 2147483647 and is refused here, before the
    // cast below could change its value.
    if (!fits) throw Fault{Field(at, name), "must be a 32-bit integer"};
    return static_cast<int>(v.get<int64_t>());
  }

  // The size is tested before the elements are indexed, since indexing a const array past its end
  // is undefined.
  static Vec3 Triple(const Json& j, const std::string& at) {
    if (!j.is_array() || j.size() != 3 || !j[0].is_number() || !j[1].is_number() || !j[2].is_number())
      throw Fault{at, "must be a list of three numbers"};
    return {j[0].get<float>(), j[1].get<float>(), j[2].get<float>()};
  }

  // The order matters: clips look up their speed parameter, and states look up both a clip and a
  // parameter. The root is checked first because the member lookups expect an object.
  void Read(const Json& root) {
    RequireObject(root, "(top)");
    ReadParameters(Array(root, "parameters", "", false));
    ReadClips(Array(root, "clips", "", true));
    ReadStates(Array(root, "states", "", true));
  }

  void ReadParameters(const Json& list) {
    for (size_t i = 0; i < list.size(); ++i) {
      std::string at = Index("parameters", i);
      const Json& j = list[i];
      RequireObject(j, at);
      AnimatorParameter p;
      p.name = Name(j, at);
      // Only earlier entries are stored yet, so of two equal names the second one is reported.
      if (out.FindParameter(p.name) >= 0)
        throw Fault{Field(at, "name"), "duplicate parameter " + Quoted(p.name)};
      std::string type = String(j, "type", at, true);
      if (type == "bool") p.type = AnimatorParameterType::Bool;
      else if (type == "float") p.type = AnimatorParameterType::Float;
      else if (type == "trigger") p.type = AnimatorParameterType::Trigger;
      else throw Fault{Field(at, "type"), "must be \"bool\", \"float\" or \"trigger\", not " + Quoted(type)};
      // The JSON type of the default need not match the parameter's: true on a float parameter
      // becomes 1.
      if (const Json* d = Member(j, "default")) {
        if (d->is_boolean()) p.defaultValue = d->get<bool>() ? 1.0f : 0.0f;
        else if (d->is_number()) p.defaultValue = d->get<float>();
        else throw Fault{Field(at, "default"), "must be a number or true/false"};
        // Bools and triggers are reduced to exactly 0 or 1, so a default of 0.5 on a bool is
        // stored as 1.
        if (p.type != AnimatorParameterType::Float) p.defaultValue = p.defaultValue != 0 ? 1.0f : 0.0f;
      }
      out.parameters_.push_back(std::move(p));
    }
  }

  void ReadClips(const Json& list) {
    for (size_t i = 0; i < list.size(); ++i) {
      std::string at = Index("clips", i);
      const Json& j = list[i];
      RequireObject(j, at);
      AnimationClip c;
      c.name = Name(j, at);
      for (const AnimationClip& other : out.clips_)
        if (other.name == c.name) throw Fault{Field(at, "name"), "duplicate clip " + Quoted(c.name)};
      std::optional<float> length = Number(j, "length", at);
      if (!length) throw Fault{Field(at, "length"), "missing"};
      // Written as a negated comparison so that a NaN would be refused too.
      if (!(*length > 0)) throw Fault{Field(at, "length"), "must be above 0"};
      // Stored before the events are read, because ReadEvents checks their times against
      // clip.length.
      c.length = *length;
      if (const Json* loop = Member(j, "loop")) {
        if (!loop->is_boolean()) throw Fault{Field(at, "loop"), "must be true or false"};
        c.loop = loop->get<bool>();
      }
      std::string speed = String(j, "speed", at, false);
      if (!speed.empty()) {
        // An unknown name gives -1, and the test below must catch that before the index is used.
        // Without a "speed" member the field keeps its default of -1.
        c.speedParameter = out.FindParameter(speed);
        if (c.speedParameter < 0 ||
            out.parameters_[static_cast<size_t>(c.speedParameter)].type != AnimatorParameterType::Float)
          throw Fault{Field(at, "speed"), "no float parameter " + Quoted(speed)};
      }
      c.tag = String(j, "tag", at, false);
      ReadTracks(Array(j, "tracks", at, false), Field(at, "tracks"), c);
      ReadEvents(Array(j, "events", at, false), Field(at, "events"), c);
      // This runs after ReadEvents has sorted the events, so back() is the latest in time, not the
      // last one listed. With a rule {"attack", "EndAutoAttack"}, a clip listing EndAutoAttack at
      // 0.8 ahead of an event at 0.3 still passes. At equal times the one listed later counts as
      // last.
      for (const ClipRule& rule : rules) {
        if (rule.tag != c.tag) continue;
        if (c.events.empty() || c.events.back().function != rule.lastEvent)
          throw Fault{Field(at, "events"), "a " + Quoted(c.tag) + " clip must end with " + rule.lastEvent};
      }
      out.clips_.push_back(std::move(c));
    }
  }

  void ReadTracks(const Json& list, const std::string& base, AnimationClip& clip) {
    for (size_t i = 0; i < list.size(); ++i) {
      std::string at = Index(base, i);
      const Json& j = list[i];
      RequireObject(j, at);
      AnimationTrack t;
      t.path = String(j, "path", at, false);
      // The property is settled before the keys are read because it decides the shape of each
      // value: one number or three.
      std::string property = String(j, "property", at, true);
      if (property == "position") t.property = TrackProperty::Position;
      else if (property == "rotation") t.property = TrackProperty::Rotation;
      else if (property == "scale") t.property = TrackProperty::Scale;
      else if (property.size() > 1 && property[0] == '_') {
        // The size test above means a lone "_" names no material float and falls through to the
        // fault.
        t.property = TrackProperty::MaterialFloat;
        t.materialFloat = property;
      } else {
        throw Fault{Field(at, "property"),
                    "must be \"position\", \"rotation\", \"scale\" or a material float like \"_Opacity\", not " +
                        Quoted(property)};
      }
      const Json& keys = Array(j, "keys", at, true);
      if (keys.empty()) throw Fault{Field(at, "keys"), "needs at least one key"};
      for (size_t k = 0; k < keys.size(); ++k) {
        std::string kat = Index(Field(at, "keys"), k);
        RequireObject(keys[k], kat);
        TrackKey key;
        std::optional<float> time = Number(keys[k], "time", kat);
        if (!time) throw Fault{Field(kat, "time"), "missing"};
        key.time = *time;
        // Keys are refused, not sorted, when out of order. Equal times are refused as well, so
        // times 0, 0.4, 0.4 fail at the third key and two neighbouring keys always have a time
        // span above zero between them.
        if (!t.keys.empty() && key.time <= t.keys.back().time)
          throw Fault{Field(kat, "time"), "keys must be in ascending time"};
        const Json* value = Member(keys[k], "value");
        if (!value) throw Fault{Field(kat, "value"), "missing"};
        if (t.property == TrackProperty::MaterialFloat) {
          if (!value->is_number()) throw Fault{Field(kat, "value"), "must be a number"};
          key.value.x = value->get<float>();
        } else {
          key.value = Triple(*value, Field(kat, "value"));
          // Euler angles are converted once at load; key.value still holds the degrees.
          if (t.property == TrackProperty::Rotation) key.rotation = Quat::Euler(key.value);
        }
        t.keys.push_back(key);
      }
      clip.tracks.push_back(std::move(t));
    }
  }

  void ReadEvents(const Json& list, const std::string& base, AnimationClip& clip) {
    for (size_t i = 0; i < list.size(); ++i) {
      std::string at = Index(base, i);
      const Json& j = list[i];
      RequireObject(j, at);
      AnimationEvent e;
      std::optional<float> time = Number(j, "time", at);
      if (!time) throw Fault{Field(at, "time"), "missing"};
      // Both ends are allowed, so an event at 0.8 in a clip of length 0.8 is accepted.
      if (*time < 0 || *time > clip.length)
        throw Fault{Field(at, "time"), "must lie within the clip (0.." + Decimal(clip.length) + ")"};
      e.time = *time;
      e.function = String(j, "function", at, true);
      e.operation = registry.Find(e.function);
      if (!e.operation) throw Fault{Field(at, "function"), "unknown operation " + Quoted(e.function)};
      // Without "int" the optional stays empty, which receivers can tell from a written 0. The
      // Member test is also what Integer relies on.
      if (Member(j, "int")) e.intParameter = Integer(j, "int", at);
      clip.events.push_back(std::move(e));
    }
    // Events may be listed in any order. The stable sort keeps those with the same time in file
    // order, which is then the order they are stored in.
    std::stable_sort(clip.events.begin(), clip.events.end(),
                     [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
  }

  void ReadStates(const Json& list) {
    int defaults = 0;
    for (size_t i = 0; i < list.size(); ++i) {
      std::string at = Index("states", i);
      const Json& j = list[i];
      RequireObject(j, at);
      AnimatorStateInfo s;
      s.name = Name(j, at);
      for (const AnimatorStateInfo& other : out.states_)
        if (other.name == s.name) throw Fault{Field(at, "name"), "duplicate state " + Quoted(s.name)};
      std::string clip = String(j, "clip", at, true);
      auto it = std::find_if(out.clips_.begin(), out.clips_.end(),
                             [&](const AnimationClip& c) { return c.name == clip; });
      if (it == out.clips_.end()) throw Fault{Field(at, "clip"), "no clip " + Quoted(clip)};
      // States keep an index, not a pointer, which holds because clips_ keeps its order once the
      // clips are read.
      s.clip = static_cast<int>(it - out.clips_.begin());
      std::string when = String(j, "when", at, false);
      if (when.empty()) {
        // A second state without "when" is reported at its own place; having none at all can only
        // be seen after the loop.
        if (++defaults > 1) throw Fault{Field(at, "when"), "missing: only one state may be the default"};
        // The state is appended further down, so the current size is the index it will get.
        out.defaultState_ = static_cast<int>(out.states_.size());
      } else {
        s.parameter = out.FindParameter(when);
        if (s.parameter < 0) throw Fault{Field(at, "when"), "no parameter " + Quoted(when)};
        // The parameter's type selects the condition, so the file never states it separately.
        switch (out.parameters_[static_cast<size_t>(s.parameter)].type) {
          case AnimatorParameterType::Bool: s.condition = StateCondition::Bool; break;
          case AnimatorParameterType::Trigger: s.condition = StateCondition::Trigger; break;
          case AnimatorParameterType::Float:
            throw Fault{Field(at, "when"), Quoted(when) + " is a float; a state needs a bool or a trigger"};
        }
      }
      if (Member(j, "priority")) s.priority = Integer(j, "priority", at);
      out.states_.push_back(std::move(s));
    }
    if (defaults == 0) throw Fault{"states", "one state needs no \"when\": the default"};
    for (size_t i = 0; i < out.states_.size(); ++i)
      if (out.states_[i].condition != StateCondition::None) out.byPriority_.push_back(static_cast<int>(i));
    // Sorts indices and leaves states_ in file order, so defaultState_ stays right. Conditional
    // states 1, 2 and 3 with priorities 1, 10 and 10 give {2, 3, 1}: higher first, and the stable
    // sort keeps 2 ahead of 3 on the tie.
    std::stable_sort(out.byPriority_.begin(), out.byPriority_.end(), [&](int a, int b) {
      return out.states_[static_cast<size_t>(a)].priority > out.states_[static_cast<size_t>(b)].priority;
    });
  }
};

// ---- AnimatorController ----

int AnimatorController::FindParameter(const std::string& name) const {
  // A linear search by exact name; the index it returns is what clips and states store.
  for (size_t i = 0; i < parameters_.size(); ++i)
    if (parameters_[i].name == name) return static_cast<int>(i);
  return -1;
}

// Returns null on any failure handled here and writes `error` only then, leaving it untouched on
// success. A null `error` is allowed and merely drops the message.
std::shared_ptr<const AnimatorController> AnimatorController::Parse(const std::string& text,
                                                                   const std::string& fileName,
                                                                   const AnimationEventRegistry& registry,
                                                                   const std::vector<ClipRule>& rules,
                                                                   std::string* error) {
  std::string reason;
  std::optional<Json> root = ParseJson(text, &reason);
  if (!root) {
    if (error) *error = fileName + ": not valid JSON: " + reason;
    return nullptr;
  }
  // Created non-const so the reader can fill it, then returned as a pointer to const, so callers
  // share a controller they cannot change through it.
  auto controller = std::make_shared<AnimatorController>();
  try {
    ControllerReader{registry, rules, *controller}.Read(*root);
  } catch (const Fault& f) {
    if (error) *error = fileName + ": " + f.field + ": " + f.message;
    return nullptr;
  } catch (const Json::exception& e) {  // a number too large for its type
    // The library's own exceptions carry no field path, so this line has only the file name and
    // the library's text.
    if (error) *error = fileName + ": " + e.what();
    return nullptr;
  }
  return controller;
}

std::shared_ptr<const AnimatorController> AnimatorController::Load(const std::string& path,
                                                                  const AnimationEventRegistry& registry,
                                                                  const std::vector<ClipRule>& rules,
                                                                  std::string* error) {
  // Binary mode passes the bytes to the parser as stored, without newline translation.
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    if (error) *error = path + ": cannot be read";
    return nullptr;
  }
  std::stringstream text;
  text << in.rdbuf();
  // The path doubles as the file name in Parse's error lines.
  return Parse(text.str(), path, registry, rules, error);
}

}  // namespace mg
