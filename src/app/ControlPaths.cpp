/*
 * Turns textual control paths into scene objects and lists the paths that are currently reachable.
 * The part before the first slash picks a root object: the HUD, the ad, or a popup found through
 * the popup manager. The rest is matched against object names anywhere below that root, so a path
 * doesn't spell out the hierarchy. Resolving ignores whether objects are active, while listing
 * skips inactive branches; the visibility test is a separate step for callers.
 */
#include "app/ControlPaths.h"

#include "platform/Scene.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "ui/BasePopup.h"
#include "ui/PopupManager.h"
#include "ui/UIManager.h"

namespace {

// Searches depth first, a parent before its children, and returns the first match. When two
// objects below one root share a name, only the earlier one can be reached by path. The root
// itself is never compared.
mg::GameObject* FindNamed(mg::Transform& root, const std::string& name) {
  for (mg::Transform* c : root.children()) {
    if (c->gameObject->name == name) return c->gameObject;
    if (auto* found = FindNamed(*c, name)) return found;
  }
  return nullptr;
}

// The popup instance that owns paths of this kind: the most recently opened
// open one, else the most recently parked one.
BasePopup* PopupOwner(const std::string& kind) {
  if (!UIManager::Instance || !UIManager::Instance->popupManager) return nullptr;
  // A name that isn't a popup kind ends here with null, the same result as a kind with no
  // instance. Resolve checks the name beforehand so that it can report the two cases differently.
  auto type = PopupTypeFromName(kind);
  if (!type) return nullptr;
  PopupManager* pm = UIManager::Instance->popupManager;
  const auto& open = pm->openPopups();
  for (auto it = open.rbegin(); it != open.rend(); ++it)
    if ((*it)->type == *type) return *it;
  const auto& parked = pm->parkedPopups();
  for (auto it = parked.rbegin(); it != parked.rend(); ++it)
    if ((*it)->type == *type) return *it;
  return nullptr;
}

void Collect(mg::Transform& t, const std::string& owner,
             std::vector<std::pair<std::string, mg::GameObject*>>& out) {
  for (mg::Transform* c : t.children()) {
    // Skipping an inactive object drops its whole subtree, since nothing below it can be active in
    // the hierarchy.
    if (!c->gameObject->activeSelf()) continue;
    // A popup under the HUD's popup layer has its own owner name.
    if (c->gameObject->GetComponent<BasePopup>()) continue;
    out.push_back({owner + "/" + c->gameObject->name, c->gameObject});
    Collect(*c, owner, out);
  }
}

}  // namespace

mg::GameObject* ControlPaths::Resolve(mg::Scene& scene, const std::string& path,
                                      std::string* why) {
  auto slash = path.find('/');
  // Refuses a missing slash, an empty owner and an empty name. For "HUD/" the slash is at 3 and
  // the size is 4, so 3 + 1 == 4 rejects it. `why` is written without a null check, so callers
  // must pass a string.
  if (slash == std::string::npos || slash == 0 || slash + 1 == path.size()) {
    *why = "a control path is OWNER/NAME: " + path;
    return nullptr;
  }
  std::string owner = path.substr(0, slash), name = path.substr(slash + 1);
  mg::GameObject* root = nullptr;
  if (owner == "HUD") {
    root = scene.FindRoot("HUD");
    if (!root) {
      *why = "there is no HUD";
      return nullptr;
    }
  } else if (owner == kAdOwner) {
    // The test ad network's full-screen ad, while one is showing.
    root = scene.FindRoot(kAdOwner);
    if (!root) {
      *why = "no ad is showing";
      return nullptr;
    }
  } else {
    if (!PopupTypeFromName(owner)) {
      *why = "unknown owner " + owner + " (HUD, AD or a popup kind)";
      return nullptr;
    }
    BasePopup* popup = PopupOwner(owner);
    if (!popup) {
      *why = owner + " has never been opened";
      return nullptr;
    }
    root = popup->gameObject;
  }
  mg::GameObject* go = FindNamed(root->transform(), name);
  if (!go) *why = "no control " + path;
  return go;
}

std::vector<std::pair<std::string, mg::GameObject*>> ControlPaths::All(mg::Scene& scene) {
  std::vector<std::pair<std::string, mg::GameObject*>> out;
  if (mg::GameObject* hud = scene.FindRoot("HUD")) Collect(hud->transform(), "HUD", out);
  // Parked popups aren't listed here, although Resolve can still find objects in them.
  if (UIManager::Instance && UIManager::Instance->popupManager)
    for (BasePopup* p : UIManager::Instance->popupManager->openPopups())
      Collect(p->transform(), PopupTypeName(p->type), out);
  if (mg::GameObject* ad = scene.FindRoot(kAdOwner)) Collect(ad->transform(), kAdOwner, out);
  return out;
}

mg::Behaviour* ControlPaths::ControlOf(mg::GameObject* go) {
  return go ? go->GetComponent<mg::Selectable>() : nullptr;
}

bool ControlPaths::Visible(mg::GameObject* go) {
  if (!go || !go->activeInHierarchy()) return false;
  if (mg::CanvasGroup::EffectiveAlpha(*go) <= 0.0f) return false;
  auto* rt = go->GetComponent<mg::RectTransform>();
  // An object without a RectTransform counts as not visible.
  return rt && !rt->GetScreenRect().empty();
}
