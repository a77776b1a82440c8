#pragma once
// Control paths "OWNER/NAME": OWNER is HUD or a popup kind (its most recently
// opened instance), NAME the object name of the control within it.
#include <string>
#include <vector>

#include "platform/GameObject.h"

namespace mg {
class Scene;
}  // namespace mg

struct ControlPaths {
  // The owner of the paths of a full-screen ad ("AD/closeButton").
  static constexpr const char* kAdOwner = "AD";

  // The object named by the path, or nullptr with `why` set.
  static mg::GameObject* Resolve(mg::Scene& scene, const std::string& path, std::string* why);
  // Every (path, object) of the HUD and of the open popups, in draw order.
  static std::vector<std::pair<std::string, mg::GameObject*>> All(mg::Scene& scene);
  // The control (button, slider, input) on an object, or nullptr.
  static mg::Behaviour* ControlOf(mg::GameObject* go);
  // Active, with effective alpha above zero and a non-empty screen rectangle.
  static bool Visible(mg::GameObject* go);

  // The `T` (named `kind` in errors) at a visible object of the path, or
  // nullptr with `why` set.
  template <class T>
  static T* VisibleOf(mg::Scene& scene, const std::string& path, const char* kind, std::string* why) {
    mg::GameObject* go = Resolve(scene, path, why);
    if (!go) return nullptr;
    T* found = go->GetComponent<T>();
    if (!found) {
      *why = path + " is not a " + kind;
      return nullptr;
    }
    if (!Visible(go)) {
      *why = path + " is not visible";
      return nullptr;
    }
    return found;
  }
};
