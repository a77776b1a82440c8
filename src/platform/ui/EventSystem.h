#pragma once
// Hands the primary pointer to the user interface. Created before other
// behaviours, so its Update runs first in each frame and game code can ask
// IsPointerOverUI() about the frame's press.
//
// A press goes to the topmost raycast target under it, across every canvas
// (higher sortingOrder first, then draw order: depth-first, later siblings on
// top). Inactive objects, disabled graphics, graphics with raycastTarget off
// and subtrees of groups with blocksRaycasts off are not hit. The control
// that answers is the nearest active, enabled Button, Slider or InputField on
// the hit object or above it; if it or a group above it is not interactable
// (or holds a running transition), nothing happens, and the press does not
// reach what lies below either.
// Nothing inside a scroll view's viewport is hit outside its rectangle; a
// press inside one that travels further than its threshold scrolls it
// instead of pressing the control it began on.
#include <vector>

#include "platform/GameObject.h"
#include "platform/Handle.h"
#include "platform/Math.h"

namespace mg {

class Canvas;
class Graphic;
class InputField;
class ScrollRect;
class Selectable;

class EventSystem : public Behaviour {
 public:
  // The current scene's live event system, or nullptr.
  static EventSystem* Current();

  void Awake() override;
  void OnDestroy() override;
  void Update() override;

  // The topmost raycast target at a screen point, or nullptr.
  Graphic* RaycastAt(Vec2 screen) const;
  // The control a press at that point would reach, or nullptr.
  Selectable* ControlAt(Vec2 screen) const;
  // Every control that a press at the centre of its screen rectangle would
  // reach now, in draw order. Only visible controls count: active, inside
  // the window, of non-zero size, with an effective group alpha above 0.
  std::vector<Selectable*> ReachableControls() const;

  // Some group of an active canvas holds a running transition (a view switch,
  // a popup coming or going): the screen is not at rest.
  bool TransitionRunning() const;

  // The press of this frame (or the one still held) landed on the user interface.
  bool IsPointerOverUI() const { return pointerOverUI_; }
  bool IsPointerOverUI(Vec2 screen) const { return RaycastAt(screen) != nullptr; }

  // The input field being edited, or nullptr.
  InputField* focusedField() const;
  // Gives the focus to `field`, ending the edit of the one that had it.
  void SetFocus(InputField* field);

  // Top-level canvases, in the order presses are tried last to first (the
  // order they draw).
  std::vector<Canvas*> CanvasesInDrawOrder() const;

 private:
  Ref<Selectable> pressed_;
  Ref<ScrollRect> scroll_;  // the scroll view under the press
  Vec2 pressStart_;
  bool scrolling_ = false;
  Ref<InputField> focused_;
  bool pointerOverUI_ = false;
};

}  // namespace mg
