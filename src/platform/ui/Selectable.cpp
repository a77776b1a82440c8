/*
 * Gates the pointer steps: a press must pass IsInteractable to set pressed_, and without it drags
 * and releases do not reach the control's hooks.
 */
#include "platform/ui/Selectable.h"

#include "platform/ui/CanvasGroup.h"

namespace mg {

bool Selectable::IsInteractable() const {
  return interactable && isActiveAndEnabled() && CanvasGroup::AllowsInteraction(*gameObject);
}

void Selectable::PointerDown(Vec2 screen) {
  if (!IsInteractable()) return;
  pressed_ = true;
  OnPointerDown(screen);
}

void Selectable::PointerDrag(Vec2 screen) {
  if (pressed_ && IsInteractable()) OnPointerDrag(screen);
}

void Selectable::PointerUp(Vec2 screen, bool over) {
  if (!pressed_) return;
  // Cleared before the check, so a control that became non-interactable during the press does not
  // stay pressed.
  pressed_ = false;
  if (IsInteractable()) OnPointerUp(screen, over);
}

}  // namespace mg
