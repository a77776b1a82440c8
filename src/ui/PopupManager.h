#pragma once
// Creates, reuses and tracks popups.
#include <map>
#include <string>
#include <typeinfo>
#include <vector>

#include "platform/GameObject.h"
#include "platform/Handle.h"
#include "ui/BasePopup.h"
#include "ui/PopupType.h"

class PopupManager : public mg::Behaviour {
 public:
  // Where popup templates are registered: "Prefabs/Popups/<TYPE NAME>".
  static constexpr const char* kTemplateFolder = "Prefabs/Popups";

  void Awake() override;

  // An instance of the kind, placed and cleared, not yet active or shown.
  BasePopup* ShowPopup(PopupType type);
  // The same, as the class the caller expects. A template of another class is
  // a wiring mistake: one error line naming both, an assertion in debug
  // builds, and nullptr.
  template <class T>
  T* Show(PopupType type) {
    BasePopup* popup = ShowPopup(type);
    if (!popup) return nullptr;
    if (auto* typed = dynamic_cast<T*>(popup)) return typed;
    ReportWrongClass(type, typeid(T));
    return nullptr;
  }
  void PopupShown(BasePopup* popup);
  void HidePopup(BasePopup* popup);
  BasePopup* lastOpenedPopup() const;
  bool hasPopupOpened() const;
  // Open popups in opening order; parked ones in the order they were hidden.
  const std::vector<BasePopup*>& openPopups() const;
  const std::vector<BasePopup*>& parkedPopups() const;
  // Start the exit of the most recently opened popup (the back key), or of
  // every open one (a scene change); nothing when none is open. The back key
  // does nothing on a popup that refuses it (ClosesOnBack).
  void CloseLastOpened();
  void CloseAll();

 private:
  BasePopup* FindPopupWithName(PopupType type);
  static void ReportWrongClass(PopupType type, const std::type_info& expected);
  mg::Transform* PopupLayer();

  std::map<PopupType, std::string> _popups;  // kind -> template path
  // Handles, so a popup destroyed behind our back drops out instead of dangling.
  std::vector<mg::Ref<BasePopup>> _listDeactivedPopup;
  std::vector<mg::Ref<BasePopup>> _listActivedPopup;
  mutable std::vector<BasePopup*> _openView;
  mutable std::vector<BasePopup*> _parkedView;
};
