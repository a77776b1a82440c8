/*
 * Fits a reference canvas into the window and converts points and rectangles both ways. A mapping
 * is computed afresh on each request, so it follows the scene's current screen size.
 */
#include "platform/ui/Canvas.h"

#include <algorithm>

#include "platform/Scene.h"

namespace mg {

CanvasMapping CanvasMapping::For(Vec2 reference, Screen screen) {
  float w = static_cast<float>(screen.width), h = static_cast<float>(screen.height);
  CanvasMapping m;
  m.screenHeight = h;
  // With a zero-sized reference or window the scale stays 1, which avoids dividing by zero.
  if (reference.x > 0 && reference.y > 0 && w > 0 && h > 0)
    m.scale = std::min(w / reference.x, h / reference.y);
  // Example: 1080x1920 in a 1920x1080 window gives scale 0.5625, a width of 607.5 pixels and
  // offset (656.25, 0).
  m.offset = {(w - reference.x * m.scale) * 0.5f, (h - reference.y * m.scale) * 0.5f};
  return m;
}

Vec2 CanvasMapping::ToScreen(Vec2 c) const {
  return {offset.x + c.x * scale, screenHeight - (offset.y + c.y * scale)};
}

Vec2 CanvasMapping::ToCanvas(Vec2 s) const {
  if (scale == 0) return {};
  return {(s.x - offset.x) / scale, (screenHeight - s.y - offset.y) / scale};
}

Rect CanvasMapping::ToScreen(Rect c) const { return Rect::FromCorners(ToScreen(c.min()), ToScreen(c.max())); }

Rect CanvasMapping::ToCanvas(Rect s) const { return Rect::FromCorners(ToCanvas(s.min()), ToCanvas(s.max())); }

CanvasMapping Canvas::mapping() const {
  return CanvasMapping::For(referenceResolution, scene().services().screen);
}

Canvas* Canvas::RootCanvasOf(const Transform& t) {
  Canvas* found = nullptr;
  // Walks on to the root, so an outer canvas replaces a nested one.
  for (const Transform* at = &t; at; at = at->parent())
    if (Canvas* c = at->gameObject->GetComponent<Canvas>()) found = c;
  return found;
}

}  // namespace mg
