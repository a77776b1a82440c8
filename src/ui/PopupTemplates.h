#pragma once
// The popup templates of the shell, registered as "Prefabs/Popups/<TYPE NAME>":
// NOTICE_POPUP, SETTING_POPUP, MONSTER_COLLECTION_POPUP, and through RewardPopupTemplates
// GAME_RESULT_POPUP, REWARD_POPUP and OPENCHEST_POPUP. Each popup
// stretches over the popup layer, dims the whole screen behind its panel and
// takes every press there. Animation settings come from
// "Prefabs/Popups/<TYPE NAME>.json" in the assets folder.
#include <string>

#include "platform/GameObject.h"
#include "platform/Math.h"
#include "platform/Scene.h"
#include "ui/BasePopup.h"
#include "ui/PopupType.h"

// Registers the templates. A missing or broken settings file is logged (one
// line naming the file and field, also put in `error`), that popup keeps its
// built-in animation, and false is returned.
bool RegisterPopupTemplates(mg::Scene& scene, std::string* error = nullptr);

// The root of a popup template: named after its kind, created inactive so
// that nothing wakes before the opener activates it, carrying a new T.
template <class T>
T* NewPopupObject(mg::Scene& scene, PopupType type) {
  mg::GameObject* root = scene.CreateObject(PopupTypeName(type), nullptr, false);
  T* popup = root->AddComponent<T>();
  popup->type = type;
  return popup;
}

// The parts every popup shares, added to its object: a stretched rectangle
// with a group (`_canvasGroup`), a dimmed full-screen backdrop that takes
// presses, a centred panel (`_container`) of `panelSize` with `title` at its
// top (none when empty) and, when `closable`, a button `closeButton` that
// hides the popup. Returns the panel, for the popup's own content.
mg::Transform* BuildPopupFrame(BasePopup& popup, mg::Vec2 panelSize, const std::string& title,
                               bool closable);
