#pragma once
// Tweens of user-interface widgets: group and graphic fades, moves of a
// rectangle's anchored position. Built on DOTween::To, each bound to the
// widget's object, so a destroyed widget simply ends its tweens.
#include "platform/Tween.h"

namespace mg {

class CanvasGroup;
class Graphic;
class RectTransform;

// The group's alpha to `to`.
Tween& DOFade(CanvasGroup& group, float to, float duration);
// The alpha of the graphic's colour to `to`.
Tween& DOFade(Graphic& graphic, float to, float duration);

Tween& DOAnchorPos(RectTransform& rect, Vec2 to, float duration);
// One component of the anchored position; the other is left as it is, step by step.
Tween& DOAnchorPosX(RectTransform& rect, float to, float duration);
Tween& DOAnchorPosY(RectTransform& rect, float to, float duration);

}  // namespace mg
