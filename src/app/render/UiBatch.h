#pragma once
// The vertices of one frame's user interface: every rounded box, icon shape
// and glyph becomes a quad whose fragment shader draws the shape from its
// distance function, so the whole interface goes out in a single draw call
// with one texture (the glyph atlas). Screen pixels, origin top left, y down.
#include <vector>

#include "platform/Math.h"
#include "platform/ui/Color.h"
#include "platform/ui/Rect.h"

namespace mg {

// The shader tells shapes apart by this number.
enum class UiKind { Box = 0, Glyph = 1, Star = 2, Triangle = 3, Gear = 4, Wheel = 5 };

struct UiVertex {
  float x, y;           // screen pixels
  float lx, ly;         // shape space: pixels from the centre, y up (texture coordinates for glyphs)
  float hw, hh, radius, border;
  float fill[4];        // straight alpha
  float line[4];        // border colour (the second colour of a wheel, the outline of a glyph)
  float kind, soft, p0, p1;
};

struct UiShape {
  UiKind kind = UiKind::Box;
  Vec2 centre;
  Vec2 half;
  float rotation = 0;  // radians, counter-clockwise on screen
  float radius = 0, border = 0, softness = 0;
  float param = 0;
  Color top = Color::White(), bottom = Color::White(), borderColor = Color::Clear();
};

class UiBatch {
 public:
  void Clear() { vertices_.clear(); }
  void AddShape(const UiShape& shape);
  // A glyph quad over `screen`, sampling `uv` of the atlas. `pxPerLevel`
  // turns field levels into screen pixels; `outline` is its width in pixels.
  void AddGlyph(Rect screen, Rect uv, Color fill, Color outlineColor, float pxPerLevel, float outline,
                float softness = 0);

  const std::vector<UiVertex>& vertices() const { return vertices_; }
  int quadCount() const { return static_cast<int>(vertices_.size() / 4); }

 private:
  std::vector<UiVertex> vertices_;
};

}  // namespace mg
