#pragma once
// Turns a sprite recipe into shapes for the interface batch.
#include "app/render/SpriteRegistry.h"
#include "app/render/UiBatch.h"

namespace mg {

class SpritePainter {
 public:
  // Paints `recipe` over `screen` (pixels, origin top left). `pxPerUnit` is
  // the canvas scale (pixels per canvas unit) for the recipe's lengths;
  // `tint` multiplies every layer. Fully transparent layers are skipped.
  static void Paint(const SpriteRecipe& recipe, Rect screen, float pxPerUnit, Color tint, UiBatch& batch);
};

}  // namespace mg
