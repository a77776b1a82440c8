#pragma once
// Object templates by resource path ("Prefabs/Monsters/3", "Prefabs/Popups/NOTICE_POPUP"):
// each name resolves to a factory that builds the object from code and content.
// Templates are stored inactive, so an instance starts inactive and the caller
// fills it before activating it.
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace mg {

class GameObject;
class Scene;

class Templates {
 public:
  using Factory = std::function<GameObject*(Scene&)>;

  void Register(const std::string& path, Factory factory) { factories_[path] = std::move(factory); }
  bool Has(const std::string& path) const { return factories_.count(path) != 0; }
  // A new inactive instance, or nullptr (with one log line) for an unknown path.
  GameObject* Instantiate(const std::string& path);
  // Every registered path under a folder ("Prefabs/Popups"), sorted.
  std::vector<std::string> InFolder(const std::string& folder) const;

 private:
  std::map<std::string, Factory> factories_;
};

}  // namespace mg
