#pragma once
// The root of a user-interface tree. Layout happens in canvas units (y up,
// origin bottom-left) on a portrait reference canvas, which is scaled to fit
// the window and centred in it: a landscape window shows the canvas with
// margins at the sides, a tall one with margins above and below.
#include "platform/GameObject.h"
#include "platform/Math.h"
#include "platform/Services.h"
#include "platform/ui/Rect.h"

namespace mg {

// Canvas units to screen pixels and back, for one reference size and window.
struct CanvasMapping {
  float scale = 1;     // pixels per canvas unit
  Vec2 offset;         // pixels from the window's bottom-left to the canvas's
  float screenHeight = 0;

  static CanvasMapping For(Vec2 referenceResolution, Screen screen);
  Vec2 ToScreen(Vec2 canvas) const;
  Vec2 ToCanvas(Vec2 screen) const;
  Rect ToScreen(Rect canvas) const;  // top-left corner, y down
  Rect ToCanvas(Rect screen) const;
};

class Canvas : public Component {
 public:
  static constexpr DrawKind kDrawKind = DrawKind::Canvas;
  Canvas() { SetDrawKind(kDrawKind); }
  static constexpr Vec2 kReferenceResolution{1080, 1920};

  Vec2 referenceResolution = kReferenceResolution;
  // Canvases with a higher order draw, and take presses, above lower ones;
  // equal orders keep the order of their root objects.
  int sortingOrder = 0;

  // The mapping for the scene's current screen.
  CanvasMapping mapping() const;
  float scaleFactor() const { return mapping().scale; }

  // The canvas a UI object belongs to: the topmost Canvas on it or above it,
  // or nullptr when there is none.
  static Canvas* RootCanvasOf(const Transform& t);
};

}  // namespace mg
