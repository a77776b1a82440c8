#pragma once
// What the world is seen through: the camera that draws it and the screen
// layer world-anchored widgets (health bars, cards) go on. The HUD is the
// view; the layers below it reach the camera and the layer here, never the
// HUD itself.
namespace mg {
class Camera;
class Transform;
}  // namespace mg

class GameView {
 public:
  static GameView* Instance;  // the scene's HUD while it lives

  // Set by the scene set-up.
  mg::Transform* canvas = nullptr;  // the popup layer
  mg::Camera* mainCam = nullptr;

  // The camera the world is drawn with: the view's, else the scene's main
  // camera (a scene built without a HUD), else null.
  static mg::Camera* Camera();
  // The layer world-anchored widgets are put on, or null without a view.
  static mg::Transform* Layer() { return Instance ? Instance->canvas : nullptr; }
  // Whether a popup covers the board (presses then go to the popup).
  static bool PopupOpen() { return Instance && Instance->IsPopupOpen(); }

 protected:
  GameView() = default;
  ~GameView() = default;
  virtual bool IsPopupOpen() const = 0;
};
