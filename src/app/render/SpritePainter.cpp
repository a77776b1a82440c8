/*
 * Turns each layer of a recipe, in order, into a shape in screen pixels. Paint picks the layer's
 * box, cuts its area out of it, turns and shifts the centre, tints the colours and adds the result
 * to the batch. Layers left with no area or no visible colour are dropped on the way.
 */
#include "app/render/SpritePainter.h"

#include <algorithm>
#include <cmath>

namespace mg {

namespace {

Color Tinted(Color c, Color tint) { return {c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * tint.a}; }

UiKind KindOf(SpriteShape s) {
  switch (s) {
    case SpriteShape::Star: return UiKind::Star;
    case SpriteShape::Triangle: return UiKind::Triangle;
    case SpriteShape::Gear: return UiKind::Gear;
    case SpriteShape::Wheel: return UiKind::Wheel;
    default: return UiKind::Box;
  }
}

}  // namespace

void SpritePainter::Paint(const SpriteRecipe& recipe, Rect screen, float pxPerUnit, Color tint, UiBatch& batch) {
  if (screen.empty() || !(tint.a > 0)) return;
  for (const SpriteLayer& l : recipe.layers) {
    Rect box = screen;
    if (l.square) {
      // A 200 by 100 box becomes 100 by 100, starting 50 pixels further right.
      float side = std::min(box.width, box.height);
      box = {box.x + (box.width - side) * 0.5f, box.y + (box.height - side) * 0.5f, side, side};
    }
    float unit = l.relative ? std::min(box.width, box.height) : pxPerUnit;
    // Area fractions are y up; the screen is y down.
    float left = box.x + l.area.x * box.width + l.insetLeft * unit;
    float right = box.x + (l.area.x + l.area.width) * box.width - l.insetRight * unit;
    // With a box from y 100 to 200, an area at 0.25 of height 0.5 and no insets gives bottom 175
    // and top 125.
    float bottom = box.yMax() - l.area.y * box.height - l.insetBottom * unit;
    float top = box.yMax() - (l.area.y + l.area.height) * box.height + l.insetTop * unit;
    // Insets wider than the area would turn the shape inside out.
    if (!(right > left && bottom > top)) continue;

    UiShape s;
    s.kind = KindOf(l.shape);
    s.half = {(right - left) * 0.5f, (bottom - top) * 0.5f};
    Vec2 centre{(left + right) * 0.5f, (top + bottom) * 0.5f};
    // Layers turn about the middle of the sprite, so an icon made of several turns whole.
    s.rotation = l.rotation * kDeg2Rad;
    if (l.rotation != 0) {
      Vec2 pivot = box.center();
      // Measuring dy upwards makes a positive angle turn counter-clockwise on screen.
      float dx = centre.x - pivot.x, dy = pivot.y - centre.y;  // y up
      float c = std::cos(s.rotation), sn = std::sin(s.rotation);
      centre = {pivot.x + dx * c - dy * sn, pivot.y - (dx * sn + dy * c)};
    }
    // The offset is added after the turn, so a shadow falls straight down whatever the rotation.
    s.centre = {centre.x + l.offset.x * unit, centre.y - l.offset.y * unit};
    float shortest = std::min(s.half.x, s.half.y);
    s.radius = l.radius == SpriteLayer::kRound ? shortest : l.radius * unit;
    // A box corner cannot be rounder than half the shorter side.
    if (s.kind == UiKind::Box) s.radius = std::min(s.radius, shortest);
    s.border = l.border * unit;
    s.softness = l.softness * unit;
    s.param = l.param;
    s.top = Tinted(l.top, tint);
    s.bottom = Tinted(l.bottom, tint);
    s.borderColor = Tinted(l.borderColor, tint);
    if (!(s.top.a > 0 || s.bottom.a > 0 || (s.border > 0 && s.borderColor.a > 0))) continue;
    batch.AddShape(s);
  }
}

}  // namespace mg
