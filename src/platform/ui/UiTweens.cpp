/*
 * Builds fades and moves on DOTween::To by passing it the target object's handle, a getter, a
 * setter, the end value and the duration. The getters and setters work on the live field, so the
 * tween needs no copy of the widget's state here.
 */
#include "platform/ui/UiTweens.h"

#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"

namespace mg {

// The captured pointers stay valid for the tween's life: a tween ends, without
// touching its target, once the target's object is gone.

Tween& DOFade(CanvasGroup& group, float to, float duration) {
  // The lambdas capture this pointer by value, because the local itself is gone once the function
  // returns and the tween runs on.
  CanvasGroup* g = &group;
  return DOTween::To(
      group.gameObject->handle(), [g] { return g->alpha; }, [g](float a) { g->alpha = a; }, to,
      duration);
}

Tween& DOFade(Graphic& graphic, float to, float duration) {
  Graphic* g = &graphic;
  // Only the alpha is written, so other code may change red, green and blue during the fade.
  return DOTween::To(
      graphic.gameObject->handle(), [g] { return g->color.a; }, [g](float a) { g->color.a = a; },
      to, duration);
}

Tween& DOAnchorPos(RectTransform& rect, Vec2 to, float duration) {
  RectTransform* r = &rect;
  // Both components are written at a step, so an X or Y tween running on the same rectangle would
  // compete with this one.
  return DOTween::To(
      rect.gameObject->handle(), [r] { return r->anchoredPosition; },
      [r](Vec2 p) { r->anchoredPosition = p; }, to, duration);
}

Tween& DOAnchorPosX(RectTransform& rect, float to, float duration) {
  RectTransform* r = &rect;
  // Writes x alone, so it can run beside DOAnchorPosY on the same rectangle.
  return DOTween::To(
      rect.gameObject->handle(), [r] { return r->anchoredPosition.x; },
      [r](float x) { r->anchoredPosition.x = x; }, to, duration);
}

Tween& DOAnchorPosY(RectTransform& rect, float to, float duration) {
  RectTransform* r = &rect;
  return DOTween::To(
      rect.gameObject->handle(), [r] { return r->anchoredPosition.y; },
      [r](float y) { r->anchoredPosition.y = y; }, to, duration);
}

}  // namespace mg
