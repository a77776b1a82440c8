#pragma once
// Control paths "OWNER/NAME": OWNER is HUD or a popup kind (its most recently
// opened instance), NAME the object name of the control within it.
#include <string>
#include <vector>

namespace mg {
class GameObject;
class Scene;
class Behaviour;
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
};
