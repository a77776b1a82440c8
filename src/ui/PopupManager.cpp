#include "ui/PopupManager.h"

#include "ui/BasePopup.h"

namespace {
const std::vector<BasePopup*> kNone;
}

void PopupManager::Awake() {}
BasePopup* PopupManager::ShowPopup(PopupType) { return nullptr; }
void PopupManager::PopupShown(BasePopup*) {}
void PopupManager::HidePopup(BasePopup*) {}
BasePopup* PopupManager::lastOpenedPopup() const { return nullptr; }
bool PopupManager::hasPopupOpened() const { return false; }
const std::vector<BasePopup*>& PopupManager::openPopups() const { return kNone; }
const std::vector<BasePopup*>& PopupManager::parkedPopups() const { return kNone; }
