#pragma once
// A vertical scroll view. Its object is the viewport: `content` (a child,
// hung from the viewport's top) slides up and down inside it, and nothing of
// the content outside the viewport's rectangle takes a press. A press inside
// the viewport that moves more than kDragThreshold reference pixels becomes
// a drag of the content (the control it began on is released without a
// click); on release the content keeps gliding and slows down. When the
// content carries a GridLayout, its height follows the grid.
//
// The renderer draws the whole interface in one batch without clipping, so
// the view hides what lies outside it itself: each child of the content is
// invisible until at least `fadeFrom` of its height is inside the viewport
// and fades in over the rest (a group on the child carries the fade). What
// still overhangs the viewport is for the layout around it to cover.
#include "platform/GameObject.h"
#include "platform/Handle.h"
#include "platform/Math.h"

namespace mg {

class RectTransform;

class ScrollRect : public Behaviour {
 public:
  static constexpr float kDragThreshold = 12;  // reference pixels (canvas units)

  Ref<RectTransform> content;
  // Fraction of the speed left after one second of gliding.
  float decelerationRate = 0.135f;
  float fadeFrom = 0.75f;  // 0..1 of a child's height

  // How far the content has moved up, canvas units: 0 shows its top.
  float position() const { return position_; }
  // The largest position: content height minus viewport height, or 0.
  float MaxPosition() const;
  float velocity() const { return velocity_; }
  bool dragging() const { return dragging_; }

  // Moves the content up by `units` (down when negative), clamped; stops any glide.
  void ScrollBy(float units);
  void SetPosition(float units);

  // Called by the event system, in screen pixels.
  void BeginDrag(Vec2 screen);
  void Drag(Vec2 screen);
  void EndDrag();
  // Screen pixels to canvas units for this view.
  float UnitsPerPixel() const;

  void Update() override;

 private:
  void Apply();
  void FadeOutside();
  float position_ = 0;
  float velocity_ = 0;  // canvas units a second
  bool dragging_ = false;
  float dragStartPointer_ = 0, dragStartPosition_ = 0, lastPointer_ = 0;
};

}  // namespace mg
