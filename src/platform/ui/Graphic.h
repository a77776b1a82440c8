#pragma once
// Base of what a user-interface element draws (images, texts). A graphic with
// raycastTarget on is what a press hits; the control that answers is the
// nearest Button, Slider or InputField on its object or above it.
#include "platform/GameObject.h"
#include "platform/ui/Color.h"

namespace mg {

class Graphic : public Behaviour {
 public:
  Color color;
  bool raycastTarget = true;
};

}  // namespace mg
