#pragma once
// The templates of the settings, collection and tutorial popups (their
// layouts on the 1080 x 1920 canvas), used by RegisterPopupTemplates.
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "ui/PopupAnimation.h"

mg::GameObject* BuildSettingPopup(mg::Scene& scene, const PopupAnimation& anim);
// One card for every form of the registry, in a three-column scroll view.
mg::GameObject* BuildCollectionPopup(mg::Scene& scene, const PopupAnimation& anim);
