#pragma once
// Where a user-interface element sits inside its parent's rectangle.
//
// The rectangle is worked out on demand from plain fields, from the root canvas
// down: the anchors pick two reference points inside the parent's rectangle
// (fractions of it), the size is the anchors' span plus sizeDelta, and the
// pivot lands at the anchors' reference point plus anchoredPosition plus the
// transform's local position (x, y; a second offset, so tweens of the local
// position move the element too). Each level's Transform::localScale then
// scales the element about its pivot. Rotation is not part of the rectangle.
//
// An object without a RectTransform in a user-interface tree counts as one
// stretched over its parent; a tree without a Canvas at its top is laid out
// as if its root object were one.
#include "platform/GameObject.h"
#include "platform/Math.h"
#include "platform/ui/Rect.h"

namespace mg {

class Canvas;

class RectTransform : public Component {
 public:
  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 anchoredPosition;
  Vec2 sizeDelta{100, 100};

  // Corner offsets from the anchors' reference points: the lower-left corner
  // from anchorMin's point, the upper-right from anchorMax's. Zero and zero
  // with anchors 0..1 stretch the element exactly over its parent.
  Vec2 offsetMin() const { return anchoredPosition - Vec2{sizeDelta.x * pivot.x, sizeDelta.y * pivot.y}; }
  Vec2 offsetMax() const {
    return anchoredPosition + Vec2{sizeDelta.x * (1 - pivot.x), sizeDelta.y * (1 - pivot.y)};
  }
  void SetOffsets(Vec2 min, Vec2 max);
  // Anchors 0..1 and both offsets zero.
  void StretchOverParent();

  // The size before any scale, in canvas units.
  Vec2 size() const;
  // In canvas units of the root canvas (y up, origin bottom-left), after the
  // local scales of this object and its ancestors.
  Rect GetCanvasRect() const { return CanvasRectOf(transform()); }
  // In screen pixels (origin top-left, y down).
  Rect GetScreenRect() const { return ScreenRectOf(transform()); }

  // The pivot's place, in canvas units or screen pixels. Setting it moves the
  // element by changing anchoredPosition (ignored, and left alone, when a
  // RowLayout places this element).
  Vec2 GetCanvasPosition() const;
  void SetCanvasPosition(Vec2 canvas);
  Vec2 GetScreenPosition() const;
  void SetScreenPosition(Vec2 screen);
  // The anchoredPosition that would put the pivot at a canvas point, to tween
  // there (onto another widget's GetCanvasPosition(), say).
  Vec2 AnchoredPositionFor(Vec2 canvas) const;

  // The same for any object of a user-interface tree, with or without a RectTransform.
  static Rect CanvasRectOf(const Transform& t);
  static Rect ScreenRectOf(const Transform& t);
  // The size an element with these fields takes in a parent of that size.
  static Vec2 SizeIn(const RectTransform* rt, Vec2 parentSize);
};

}  // namespace mg
