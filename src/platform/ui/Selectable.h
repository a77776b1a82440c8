#pragma once
// Base of the controls a press can reach: Button, Slider, InputField. The
// event system calls the pointer steps; a control answers only while it is
// interactable, active and enabled, and no group above it forbids it.
#include "platform/GameObject.h"
#include "platform/Math.h"

namespace mg {

class Selectable : public Behaviour {
 public:
  bool interactable = true;

  bool IsInteractable() const;
  // Between a press that reached this control and its release.
  bool isPressed() const { return pressed_; }

  // Called by the event system, in screen pixels.
  void PointerDown(Vec2 screen);
  void PointerDrag(Vec2 screen);
  // `over`: the release is over this control, and it would take a press there.
  void PointerUp(Vec2 screen, bool over);

  void OnDisable() override { pressed_ = false; }

 protected:
  virtual void OnPointerDown(Vec2) {}
  virtual void OnPointerDrag(Vec2) {}
  virtual void OnPointerUp(Vec2, bool) {}

 private:
  bool pressed_ = false;
};

}  // namespace mg
