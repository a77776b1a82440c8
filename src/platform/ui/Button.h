#pragma once
// A control that clicks when a press on it is released over it.
#include "platform/Event.h"
#include "platform/ui/Selectable.h"

namespace mg {

class Button : public Selectable {
 public:
  static constexpr DrawKind kDrawKind = DrawKind::Button;
  Button() { SetDrawKind(kDrawKind); }
  MyEvent onClick;

 protected:
  void OnPointerUp(Vec2, bool over) override {
    if (over) onClick.Invoke();
  }
};

}  // namespace mg
