#pragma once
// Creates, reuses and tracks popups.
#include <map>
#include <string>
#include <vector>

#include "platform/GameObject.h"
#include "platform/Handle.h"
#include "ui/PopupType.h"

class BasePopup;

class PopupManager : public mg::Behaviour {
 public:
  // Where popup templates are registered: "Prefabs/Popups/<TYPE NAME>".
  static constexpr const char* kTemplateFolder = "Prefabs/Popups";

  void Awake() override;

  // An instance of the kind, placed and cleared, not yet active or shown.
  BasePopup* ShowPopup(PopupType type);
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
  mg::Transform* PopupLayer();

  std::map<PopupType, std::string> _popups;  // kind -> template path
  // Handles, so a popup destroyed behind our back drops out instead of dangling.
  std::vector<mg::Ref<BasePopup>> _listDeactivedPopup;
  std::vector<mg::Ref<BasePopup>> _listActivedPopup;
  mutable std::vector<BasePopup*> _openView;
  mutable std::vector<BasePopup*> _parkedView;
};
