/*
 * Builds game objects from the factories registered by path and lists the paths under a folder,
 * both from one sorted map.
 */
#include "platform/Templates.h"

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Scene.h"

namespace mg {

GameObject* Templates::Instantiate(const std::string& path) {
  auto it = factories_.find(path);
  if (it == factories_.end()) {
    Log::Error("unknown template \"" + path + "\"");
    return nullptr;
  }
  GameObject* go = it->second(*Scene::Current());
  if (go && go->activeSelf()) go->SetActive(false);
  return go;
}

std::vector<std::string> Templates::InFolder(const std::string& folder) const {
  std::vector<std::string> out;
  // The added slash keeps folder "Prefabs/Pop" from matching "Prefabs/Popups/3".
  std::string prefix = folder + "/";
  for (auto& [path, f] : factories_)
    if (path.compare(0, prefix.size(), prefix) == 0) out.push_back(path);
  return out;
}

}  // namespace mg
