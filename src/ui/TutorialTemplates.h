#pragma once
// The tutorial popups' templates and the two HUD hints, on the 1080 x 1920
// canvas. The pointing hand is drawn from rounded shapes.
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "ui/PopupAnimation.h"

class UIManager;

mg::GameObject* BuildMergeTutorialPopup(mg::Scene& scene, const PopupAnimation& anim);
mg::GameObject* BuildSellTutorialPopup(mg::Scene& scene, const PopupAnimation& anim);
// `tooltipMonsterInfo` by the collection button and `buyHeroTut` at the
// ranged buy button, both off; and the developer panel's sell tutorial button.
void BuildTutorialHints(mg::Scene& scene, mg::Transform* homeLayer, UIManager* ui);
