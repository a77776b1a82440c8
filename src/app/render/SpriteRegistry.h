#pragma once
// Sprites are names; each names a drawing recipe of a few vector layers, so
// no image file is needed. Layers are laid out in the element's rectangle
// (fractions, y up) and drawn in order, each tinted by the image's colour.
//
// Lengths (radius, border, insets, offset, softness) are canvas units, so a
// panel's corners keep their size however it is stretched, as a nine-slice
// sprite does; a layer marked `relative` takes them as fractions of the
// shorter side instead, so an icon looks the same at any size.
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Math.h"
#include "platform/ui/Color.h"
#include "platform/ui/Rect.h"

namespace mg {

enum class SpriteShape {
  RoundBox,  // rectangle with rounded corners; a circle when fully round
  Star,      // five points; param = inner radius over outer
  Triangle,  // pointing right, filling its box (a play sign)
  Gear,      // param = teeth; the hole's radius is `radius` (relative) of the outer
  Wheel,     // param = segments, alternating the fill and the border colour
};

struct SpriteLayer {
  static constexpr float kRound = -1;  // radius: half the shorter side

  SpriteShape shape = SpriteShape::RoundBox;
  Rect area{0, 0, 1, 1};  // fractions of the element's rectangle, y up
  bool square = false;    // fitted into the largest square centred in the area
  bool relative = false;  // lengths are fractions of the shorter side of the area
  float insetLeft = 0, insetRight = 0, insetTop = 0, insetBottom = 0;
  Vec2 offset;            // y up
  float radius = 0;
  float border = 0;
  float softness = 0;     // blur of the edge, for shadows and glows
  float rotation = 0;     // degrees, counter-clockwise
  float param = 0;
  Color top = Color::White();     // fill, top to bottom gradient
  Color bottom = Color::White();
  Color borderColor = Color::Clear();
};

struct SpriteRecipe {
  std::vector<SpriteLayer> layers;
};

class SpriteRegistry {
 public:
  // The built-in sprites (see the list in the .cpp).
  static const SpriteRegistry& Default();

  void Register(const std::string& name, SpriteRecipe recipe);
  // By name, then without an "icon_" prefix; nullptr when unknown.
  const SpriteRecipe* Find(const std::string& name) const;
  // What an image with this sprite draws: its recipe; a plain rectangle for
  // no name; a rounded rectangle for a name nobody registered.
  const SpriteRecipe& Resolve(const std::string& name) const;
  std::vector<std::string> Names() const;

  static const SpriteRecipe& PlainRect();
  static const SpriteRecipe& UnknownSprite();

 private:
  std::map<std::string, SpriteRecipe, std::less<>> recipes_;  // looked up by view: no copies per frame
};

}  // namespace mg
