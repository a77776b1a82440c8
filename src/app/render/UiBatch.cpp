/*
 * Writes each shape or glyph as four vertices, appended in call order, which is also the paint
 * order. All four carry the same shape data and differ in position and, for shapes, in the
 * gradient colour. Both methods go round the corners from the top left clockwise (before any
 * rotation), which the index pattern in UiPass relies on.
 */
#include "app/render/UiBatch.h"

#include <algorithm>
#include <cmath>

namespace mg {

namespace {

void SetColor(float* out, Color c) {
  out[0] = c.r;
  out[1] = c.g;
  out[2] = c.b;
  out[3] = c.a;
}

Color Mix(Color a, Color b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

}  // namespace

void UiBatch::AddShape(const UiShape& s) {
  // Written as a negation so that NaN sizes are dropped too; it also guards the division by half.y
  // below.
  if (!(s.half.x > 0 && s.half.y > 0)) return;
  // Room around the shape for its soft edge and the anti-aliasing ramp.
  float pad = s.softness + 2;
  float ex = s.half.x + pad, ey = s.half.y + pad;
  float c = std::cos(s.rotation), sn = std::sin(s.rotation);
  const float corners[4][2] = {{-ex, ey}, {ex, ey}, {ex, -ey}, {-ex, -ey}};
  for (const auto& k : corners) {
    UiVertex v;
    float lx = k[0], ly = k[1];
    v.x = s.centre.x + lx * c - ly * sn;
    // Subtracted because shape space has y up and the screen y down.
    v.y = s.centre.y - (lx * sn + ly * c);
    v.lx = lx;
    v.ly = ly;
    v.hw = s.half.x;
    v.hh = s.half.y;
    v.radius = s.radius;
    v.border = s.border;
    // The gradient runs over the shape itself; the pad carries it on beyond.
    float t = 0.5f + ly / (2 * s.half.y);
    // Deliberately not clamped: with half.y 10 and a pad of 2, t runs from -0.1 to 1.1, so the
    // interpolated colour is exactly `top` and `bottom` at the shape's own edges.
    SetColor(v.fill, Mix(s.bottom, s.top, t));
    SetColor(v.line, s.borderColor);
    v.kind = static_cast<float>(s.kind);
    v.soft = s.softness;
    v.p0 = s.param;
    v.p1 = 0;
    vertices_.push_back(v);
  }
}

void UiBatch::AddGlyph(Rect screen, Rect uv, Color fill, Color outlineColor, float pxPerLevel, float outline,
                       float softness) {
  const float xs[4] = {screen.xMin(), screen.xMax(), screen.xMax(), screen.xMin()};
  const float ys[4] = {screen.yMin(), screen.yMin(), screen.yMax(), screen.yMax()};
  const float us[4] = {uv.xMin(), uv.xMax(), uv.xMax(), uv.xMin()};
  const float vs[4] = {uv.yMin(), uv.yMin(), uv.yMax(), uv.yMax()};
  for (int i = 0; i < 4; ++i) {
    UiVertex v;
    v.x = xs[i];
    v.y = ys[i];
    v.lx = us[i];
    v.ly = vs[i];
    v.hw = screen.width * 0.5f;
    v.hh = screen.height * 0.5f;
    v.radius = 0;
    v.border = outline;
    SetColor(v.fill, fill);
    SetColor(v.line, outlineColor);
    v.kind = static_cast<float>(UiKind::Glyph);
    v.soft = softness;
    v.p0 = pxPerLevel;
    v.p1 = 0;
    vertices_.push_back(v);
  }
}

}  // namespace mg
