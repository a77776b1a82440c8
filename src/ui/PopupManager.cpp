/*
 * Builds popups on demand, reuses them and tracks which are open. Awake maps each kind to a
 * template path, and ShowPopup takes a parked instance or builds one, places it on top and hooks
 * its events; the caller then fills it, activates it and calls its Show. The show event moves the
 * popup to the active list, and the hide event moves it to the parked list for the next request.
 */
#include "ui/PopupManager.h"

#include <algorithm>
#include <cassert>
#include <cstdlib>
#include <cxxabi.h>
#include <memory>

#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/ui/RectTransform.h"
#include "ui/BasePopup.h"
#include "ui/UIManager.h"

namespace {

const char* const kShownOp = "PopupShown";
const char* const kHiddenOp = "HidePopup";

void Remove(std::vector<mg::Ref<BasePopup>>& list, BasePopup* popup) {
  auto it = std::find_if(list.begin(), list.end(), [&](const mg::Ref<BasePopup>& r) { return r.Get() == popup; });
  if (it != list.end()) list.erase(it);
}

// Refills the caller's buffer and returns a reference to it, skipping popups that no longer exist.
// The next call for the same list overwrites the result, so copy it before doing anything that may
// change the list.
const std::vector<BasePopup*>& View(const std::vector<mg::Ref<BasePopup>>& list,
                                    std::vector<BasePopup*>& view) {
  view.clear();
  for (const auto& r : list)
    if (BasePopup* p = r.Get()) view.push_back(p);
  return view;
}

}  // namespace

void PopupManager::Awake() {
  mg::Templates& templates = scene().templates();
  for (const std::string& path : templates.InFolder(kTemplateFolder)) {
    // The kind is the one the template's popup says it serves; a probe
    // instance tells, and goes again at the end of the frame.
    mg::GameObject* probe = templates.Instantiate(path);
    if (!probe) continue;
    if (BasePopup* popup = probe->GetComponent<BasePopup>()) {
      // emplace leaves an existing entry alone, so the first template in folder order wins.
      auto [it, added] = _popups.emplace(popup->type, path);
      if (!added)
        mg::Log::Error("popup templates \"" + it->second + "\" and \"" + path + "\" both serve " +
                       PopupTypeName(popup->type) + "; keeping the first");
    } else {
      mg::Log::Warning("popup template \"" + path + "\" carries no popup; ignored");
    }
    scene().Destroy(probe);
  }
}

mg::Transform* PopupManager::PopupLayer() {
  if (UIManager::Instance && UIManager::Instance->canvas) return UIManager::Instance->canvas;
  return &transform();
}

// Looks among the parked popups only, so asking for a kind that is already open builds a second
// instance. Gives null when no template serves the kind or the built object carries no popup.
BasePopup* PopupManager::FindPopupWithName(PopupType type) {
  for (const auto& r : _listDeactivedPopup)
    if (BasePopup* p = r.Get(); p && p->type == type) return p;  // stays parked until shown
  auto it = _popups.find(type);
  if (it == _popups.end()) {
    mg::Log::Error(std::string("no popup template serves ") + PopupTypeName(type));
    return nullptr;
  }
  mg::GameObject* go = scene().templates().Instantiate(it->second);
  BasePopup* popup = go ? go->GetComponent<BasePopup>() : nullptr;
  if (!popup && go) scene().Destroy(go);
  return popup;
}

void PopupManager::ReportWrongClass(PopupType type, const std::type_info& expected) {
  int status = 0;
  // The demangled name is allocated with malloc, hence the free deleter. If demangling fails the
  // raw type name is logged.
  std::unique_ptr<char, decltype(&std::free)> name(abi::__cxa_demangle(expected.name(), nullptr, nullptr, &status),
                                                   &std::free);
  mg::Log::Error(std::string("popup ") + PopupTypeName(type) + " is not a " +
                 (status == 0 && name ? name.get() : expected.name()));
  // The negated text is false, so this stops a debug build; with NDEBUG the log line is what
  // remains.
  assert(!"a popup template built another class than its caller expects");
}

BasePopup* PopupManager::ShowPopup(PopupType type) {
  BasePopup* popup = FindPopupWithName(type);
  if (!popup) return nullptr;
  mg::Transform& t = popup->transform();
  t.SetParent(PopupLayer(), false);
  // A reused popup may still carry the scale and position of its last use.
  t.localScale = mg::Vec3::One();
  t.localPosition = mg::Vec3::Zero();
  t.SetAsLastSibling();  // drawn above everything else in the layer
  if (auto* rect = popup->gameObject->GetComponent<mg::RectTransform>()) rect->SetOffsets({0, 0}, {0, 0});

  // A parked popup still has listeners from its last showing, which would run again. The caller's
  // own go too, so add those after this call.
  popup->onHideEvent.RemoveAllListeners();
  popup->onShowEvent.RemoveAllListeners();
  popup->onHideEvent.AddListener(this, kHiddenOp, [this](BasePopup* p) { HidePopup(p); });
  popup->onShowEvent.AddListener(this, kShownOp, [this](BasePopup* p) { PopupShown(p); });
  return popup;
}

void PopupManager::PopupShown(BasePopup* popup) {
  if (!popup) return;
  Remove(_listDeactivedPopup, popup);
  _listActivedPopup.emplace_back(popup);
  popup->onShowEvent.RemoveListener(this, kShownOp);
}

void PopupManager::HidePopup(BasePopup* popup) {
  if (!popup) return;
  popup->onHideEvent.RemoveListener(this, kHiddenOp);
  Remove(_listActivedPopup, popup);
  _listDeactivedPopup.emplace_back(popup);
  // Parked, not destroyed: the instance keeps its state, and whatever shows it next has to set its
  // data anew.
  popup->gameObject->SetActive(false);
}

BasePopup* PopupManager::lastOpenedPopup() const {
  const auto& open = openPopups();
  if (open.empty()) {
    mg::Log::Error("lastOpenedPopup asked while no popup is open");
    return nullptr;
  }
  return open.back();
}

// Tests for an open popup first, because lastOpenedPopup would log an error. Only the newest one
// is asked; if it refuses, as an unclaimed chest does, those beneath it stay open too.
void PopupManager::CloseLastOpened() {
  if (!hasPopupOpened()) return;
  BasePopup* last = openPopups().back();
  if (last->ClosesOnBack()) last->Hide(0);
}

void PopupManager::CloseAll() {
  // A copy: a popup with no exit time leaves the list while we walk it.
  const std::vector<BasePopup*> open = openPopups();
  for (BasePopup* p : open) p->Hide(0);
}

bool PopupManager::hasPopupOpened() const { return !openPopups().empty(); }

const std::vector<BasePopup*>& PopupManager::openPopups() const {
  return View(_listActivedPopup, _openView);
}

const std::vector<BasePopup*>& PopupManager::parkedPopups() const {
  return View(_listDeactivedPopup, _parkedView);
}
