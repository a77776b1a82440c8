/*
 * Keeps a scroll position in canvas units and writes it to the content's anchoredPosition.y. A
 * pointer move during a drag and a glide step both change position_ and end in Apply, which clamps
 * it, moves the content and then refreshes the children's fades. Drag measures the velocity that
 * Update spends after EndDrag, while BeginDrag and SetPosition clear it.
 */
#include "platform/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "platform/Clock.h"
#include "platform/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/GridLayout.h"
#include "platform/ui/RectTransform.h"

namespace mg {

namespace {
// Below this speed a glide ends.
constexpr float kRestSpeed = 5;
}  // namespace

float ScrollRect::UnitsPerPixel() const {
  const Canvas* canvas = Canvas::RootCanvasOf(transform());
  const float scale = canvas ? canvas->scaleFactor() : 1.0f;
  // A scale factor of 2 makes one pixel half a unit; a scale of zero or less falls back to 1
  // instead of dividing by it.
  return scale > 0 ? 1.0f / scale : 1.0f;
}

float ScrollRect::MaxPosition() const {
  RectTransform* c = content.Get();
  const RectTransform* view = gameObject->GetComponent<RectTransform>();
  if (!c || !view) return 0;
  // Although const, this writes the content's height. It must happen before size() is read below,
  // or the range would miss rows added to the grid.
  if (const GridLayout* grid = c->gameObject->GetComponent<GridLayout>()) c->sizeDelta.y = grid->PreferredHeight();
  return std::max(0.0f, c->size().y - view->size().y);
}

void ScrollRect::Apply() {
  position_ = std::clamp(position_, 0.0f, MaxPosition());
  if (RectTransform* c = content.Get()) c->anchoredPosition.y = position_;
  // Comes after the move, because the fades are computed from the children's new canvas
  // rectangles.
  FadeOutside();
}

void ScrollRect::FadeOutside() {
  RectTransform* c = content.Get();
  if (!c) return;
  const Rect view = RectTransform::CanvasRectOf(transform());
  for (Transform* child : c->transform().children()) {
    if (!child->gameObject->activeSelf()) continue;
    auto* group = child->gameObject->GetComponent<CanvasGroup>();
    if (!group) group = child->gameObject->AddComponent<CanvasGroup>();
    const Rect r = RectTransform::CanvasRectOf(*child);
    // Negative when the child lies wholly above or below the viewport; the clamp below turns that
    // into 0.
    const float inside = std::min(r.yMax(), view.yMax()) - std::max(r.yMin(), view.yMin());
    const float part = r.height > 0 ? std::clamp(inside / r.height, 0.0f, 1.0f) : 0.0f;
    // With fadeFrom 0.75, a child 0.9 inside gets 0.15 / 0.25 = 0.6. A fadeFrom of 1 would divide
    // by zero, so there the child is shown only when fully inside.
    group->alpha = fadeFrom < 1 ? std::clamp((part - fadeFrom) / (1 - fadeFrom), 0.0f, 1.0f) : (part >= 1 ? 1.0f : 0.0f);
  }
}

void ScrollRect::SetPosition(float units) {
  position_ = units;
  velocity_ = 0;
  Apply();
}

void ScrollRect::ScrollBy(float units) { SetPosition(position_ + units); }

void ScrollRect::BeginDrag(Vec2 screen) {
  dragging_ = true;
  velocity_ = 0;
  dragStartPointer_ = lastPointer_ = screen.y;
  dragStartPosition_ = position_;
}

void ScrollRect::Drag(Vec2 screen) {
  if (!dragging_) return;
  // Screen y grows downwards: a finger moving up pulls the content up.
  if (screen.y == lastPointer_) {
    // A finger held still: the speed dies down over a few frames, so a
    // release after a pause glides little and a release right after a move
    // keeps most of it.
    velocity_ *= 0.5f;
    return;
  }
  const float before = position_;
  // Measured from the start of the drag, not from the last step, so rounding and clamping do not
  // add up. A pointer going from 500 to 440 at 0.5 units a pixel adds 30.
  position_ = dragStartPosition_ + (dragStartPointer_ - screen.y) * UnitsPerPixel();
  Apply();
  const float dt = scene().services().clock ? scene().services().clock->DeltaTime() : 0.0f;
  // Uses the position after clamping, so pulling against an end gives speed 0. With no time passed
  // the earlier speed stays.
  if (dt > 0) velocity_ = (position_ - before) / dt;
  lastPointer_ = screen.y;
}

void ScrollRect::EndDrag() { dragging_ = false; }

void ScrollRect::Update() {
  if (dragging_) return;
  if (velocity_ == 0) {
    Apply();  // the content may have grown or shrunk
    return;
  }
  const float dt = scene().services().clock ? scene().services().clock->DeltaTime() : 0.0f;
  position_ += velocity_ * dt;
  // The power makes the slowing independent of the frame rate: at 0.135, a speed of 1000 is 135
  // after one second, however many steps that took.
  velocity_ *= std::pow(decelerationRate, dt);
  const float max = MaxPosition();
  if (position_ <= 0 || position_ >= max || std::abs(velocity_) < kRestSpeed) velocity_ = 0;
  Apply();
}

}  // namespace mg
