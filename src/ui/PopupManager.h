#pragma once
// Creates, reuses and tracks popups.
#include <map>
#include <vector>

#include "platform/GameObject.h"
#include "ui/PopupType.h"

class BasePopup;

class PopupManager : public mg::Behaviour {
 public:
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
};
