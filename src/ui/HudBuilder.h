#pragma once
// Builds the heads-up display: the canvas root "HUD" with its UIManager and
// PopupManager, the home and battle layers, the parent of floating texts, the
// popup layer and the developer panel, and registers the pooled "HpText" and
// "MonsterCard" templates in the pool "MyPool".
//
// Portrait layout on the 1080 x 1920 canvas (y up): the coin counter on a
// pill at the top; settings top right and the developer toggle, small, top
// left; the collection button (left) and the daily wheel (right) under them;
// the price board, the two buy buttons and the fight button at the bottom,
// with the auto-merge button above the melee button. The band between
// y = 540 and y = 1520 is left to the board and holds nothing that takes a
// press.
//
// Call once the pool "MyPool" and an EventSystem exist and every popup
// template is registered (RegisterPopupTemplates is called here when the
// shell's own are missing).
namespace mg {
class Camera;
class GameObject;
class Scene;
class Transform;
}  // namespace mg

mg::GameObject* BuildHud(mg::Scene& scene, mg::Camera* mainCam, mg::Transform* homePose,
                         mg::Transform* battlePose);
