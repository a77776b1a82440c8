/*
 * Resolves an element's rectangle by recursing up the tree to the layout root and composing frames
 * on the way back down. A step down takes the parent's frame, places the child's pivot in it by a
 * layout or by the anchors, then multiplies in the child's scale. Sizes, canvas rectangles and
 * screen rectangles are read off the final frame, and nothing is stored here between queries, so a
 * changed field shows in the next one. The position setters run the other way, turning a canvas or
 * screen point into an anchoredPosition.
 */
#include "platform/ui/RectTransform.h"

#include "platform/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/GridLayout.h"
#include "platform/ui/RowLayout.h"

namespace mg {

namespace {

Vec2 Mul(Vec2 a, Vec2 b) { return {a.x * b.x, a.y * b.y}; }

// How one level of the tree maps its local space (origin at its pivot,
// unscaled canvas units) into canvas units, and its rectangle in that space.
struct Frame {
  Vec2 origin;
  Vec2 scale{1, 1};
  Rect local;
};

// The pivot is the origin, so the lower-left corner lies at minus the pivot's share of the size:
// 200 x 100 with pivot (0.5, 0) starts at x -100, y 0.
Rect LocalRect(Vec2 size, Vec2 pivot) { return {-size.x * pivot.x, -size.y * pivot.y, size.x, size.y}; }

Vec2 PivotOf(const RectTransform* rt) { return rt ? rt->pivot : Vec2{0.5f, 0.5f}; }

// The topmost canvas on or above t, or else the root of t's tree: where layout starts.
const Transform& LayoutRoot(const Transform& t) {
  const Transform* top = &t;
  const Transform* canvas = nullptr;
  for (const Transform* at = &t; at; at = at->parent()) {
    // The walk goes on to the top and overwrites the find, so the outermost of nested canvases
    // wins.
    if (at->gameObject->GetComponent<Canvas>()) canvas = at;
    top = at;
  }
  return canvas ? *canvas : *top;
}

Frame RootFrame(const Transform& root) {
  const Canvas* canvas = root.gameObject->GetComponent<Canvas>();
  Vec2 size = canvas ? canvas->referenceResolution : Canvas::kReferenceResolution;
  Vec2 pivot = PivotOf(root.gameObject->GetComponent<RectTransform>());
  // The root's own anchors, position and scale are not read. Its origin is size times pivot and
  // its local minimum is minus the same, so its lower-left corner lands on canvas (0, 0).
  return {Mul(size, pivot), {1, 1}, LocalRect(size, pivot)};
}

// Where t's pivot goes in its parent's local space, before t's local position.
Vec2 PlacedPivot(const Transform& t, const Frame& parent) {
  // A child that a layout places skips its anchors and anchoredPosition; ChildFrame still adds its
  // local position and scale. The row is asked before the grid.
  if (const RowLayout* row = t.parent()->gameObject->GetComponent<RowLayout>())
    if (row->Places(t)) return row->PivotPosition(t, parent.local);
  if (const GridLayout* grid = t.parent()->gameObject->GetComponent<GridLayout>())
    if (grid->Places(t)) return grid->PivotPosition(t, parent.local);
  const RectTransform* rt = t.gameObject->GetComponent<RectTransform>();
  Vec2 aMin = rt ? rt->anchorMin : Vec2{0, 0};
  Vec2 aMax = rt ? rt->anchorMax : Vec2{1, 1};
  Vec2 offset = rt ? rt->anchoredPosition : Vec2{};
  Vec2 psize = parent.local.size();
  Vec2 a0 = parent.local.min() + Mul(aMin, psize);
  Vec2 a1 = parent.local.min() + Mul(aMax, psize);
  // With a parent spanning x -200 to 200 and anchors 0.25 and 0.75, a0 is -100 and a1 is 100;
  // pivot 0.5 picks 0, and an offset of 10 gives 10.
  return a0 + Mul(a1 - a0, PivotOf(rt)) + offset;
}

Frame ChildFrame(const Transform& t, const Frame& parent) {
  const RectTransform* rt = t.gameObject->GetComponent<RectTransform>();
  Vec2 size = RectTransform::SizeIn(rt, parent.local.size());
  Vec2 at = PlacedPivot(t, parent) + Vec2{t.localPosition.x, t.localPosition.y};
  Frame f;
  // The offset uses the parent's scale only. The child's own scale enters f.scale afterwards,
  // which keeps its pivot fixed while it grows or shrinks.
  f.origin = parent.origin + Mul(parent.scale, at);
  f.scale = Mul(parent.scale, {t.localScale.x, t.localScale.y});
  f.local = LocalRect(size, PivotOf(rt));
  return f;
}

Frame FrameOf(const Transform& t, const Transform& root) {
  // The recursion also stops at an object with no parent, so t.parent() is never null in the line
  // below.
  if (&t == &root || !t.parent()) return RootFrame(t);
  return ChildFrame(t, FrameOf(*t.parent(), root));
}

Frame FrameOf(const Transform& t) { return FrameOf(t, LayoutRoot(t)); }

Rect ToCanvas(const Frame& f) {
  // A negative scale swaps the corners; FromCorners sorts them, so the width and height do not
  // turn negative.
  return Rect::FromCorners(f.origin + Mul(f.scale, f.local.min()), f.origin + Mul(f.scale, f.local.max()));
}

CanvasMapping MappingOf(const Transform& t) {
  const Transform& root = LayoutRoot(t);
  if (const Canvas* canvas = root.gameObject->GetComponent<Canvas>()) return canvas->mapping();
  // Without a canvas this uses the same reference resolution as RootFrame, which keeps the canvas
  // units and the screen mapping in agreement.
  return CanvasMapping::For(Canvas::kReferenceResolution, t.gameObject->scene().services().screen);
}

}  // namespace

Vec2 RectTransform::SizeIn(const RectTransform* rt, Vec2 parentSize) {
  if (!rt) return parentSize;
  // A parent 400 wide, anchors 0 to 1 and a sizeDelta of -20 give 380.
  return Mul(rt->anchorMax - rt->anchorMin, parentSize) + rt->sizeDelta;
}

// The inverse of offsetMin() and offsetMax() for the current pivot, so set the pivot first.
// Offsets 10 and -10 with pivot 0.5 give sizeDelta -20 and anchoredPosition 0.
void RectTransform::SetOffsets(Vec2 min, Vec2 max) {
  sizeDelta = max - min;
  anchoredPosition = min + Mul(sizeDelta, pivot);
}

void RectTransform::StretchOverParent() {
  anchorMin = {0, 0};
  anchorMax = {1, 1};
  SetOffsets({}, {});
}

Vec2 RectTransform::size() const { return FrameOf(transform()).local.size(); }

Rect RectTransform::CanvasRectOf(const Transform& t) { return ToCanvas(FrameOf(t)); }

Rect RectTransform::ScreenRectOf(const Transform& t) { return MappingOf(t).ToScreen(CanvasRectOf(t)); }

Vec2 RectTransform::GetCanvasPosition() const { return FrameOf(transform()).origin; }

Vec2 RectTransform::AnchoredPositionFor(Vec2 canvas) const {
  const Transform& t = transform();
  const Transform& root = LayoutRoot(t);
  // The root's place does not depend on its anchoredPosition, so no value could move it.
  if (&t == &root || !t.parent()) return anchoredPosition;
  if (const RowLayout* row = t.parent()->gameObject->GetComponent<RowLayout>())
    if (row->Places(t)) return anchoredPosition;
  if (const GridLayout* grid = t.parent()->gameObject->GetComponent<GridLayout>())
    if (grid->Places(t)) return anchoredPosition;
  Frame parent = FrameOf(*t.parent(), root);
  if (parent.scale.x == 0 || parent.scale.y == 0) return anchoredPosition;  // a collapsed parent has no inside
  // The anchoredPosition moves the pivot by itself times the parent's scale, so the remaining
  // canvas distance is divided by that scale: 30 units to go under scale 2 adds 15.
  Vec2 delta = canvas - ChildFrame(t, parent).origin;
  return anchoredPosition + Vec2{delta.x / parent.scale.x, delta.y / parent.scale.y};
}

void RectTransform::SetCanvasPosition(Vec2 canvas) { anchoredPosition = AnchoredPositionFor(canvas); }

Vec2 RectTransform::GetScreenPosition() const { return MappingOf(transform()).ToScreen(GetCanvasPosition()); }

void RectTransform::SetScreenPosition(Vec2 screen) { SetCanvasPosition(MappingOf(transform()).ToCanvas(screen)); }

}  // namespace mg
