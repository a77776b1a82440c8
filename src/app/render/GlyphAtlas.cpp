/*
 * Packs glyph distance fields into one byte buffer from left to right on shelves, each as tall as
 * its tallest glyph. Find looks in the cache first, then bakes, places and copies the glyph, and
 * widens the dirty row range for the next texture upload. Space once taken is not given back.
 */
#include "app/render/GlyphAtlas.h"

#include <algorithm>
#include <cstring>

#include "app/render/Font.h"
#include "platform/Log.h"

namespace mg {

GlyphAtlas::GlyphAtlas(int width, int height)
    : width_(width), height_(height), pixels_(static_cast<size_t>(width) * static_cast<size_t>(height), 0) {}

// A glyph that does not fit the rest of the shelf opens a new one below; the one-pixel gap keeps
// neighbours from touching, which matters when the texture is filtered.
bool GlyphAtlas::Place(int w, int h, int* x, int* y) {
  constexpr int kGap = 1;
  if (w + kGap > width_) return false;
  if (shelfX_ + w + kGap > width_) {
    shelfY_ += shelfHeight_ + kGap;
    shelfX_ = 0;
    shelfHeight_ = 0;
  }
  if (shelfY_ + h > height_) return false;
  *x = shelfX_;
  *y = shelfY_;
  shelfX_ += w + kGap;
  shelfHeight_ = std::max(shelfHeight_, h);
  return true;
}

const GlyphAtlas::Glyph* GlyphAtlas::Find(const Font& font, int face, uint32_t codepoint) {
  // Face in the high 32 bits, code point in the low, so two faces do not share an entry.
  uint64_t key = (static_cast<uint64_t>(face) << 32) | codepoint;
  if (auto it = glyphs_.find(key); it != glyphs_.end()) return &it->second;
  if (full_.count(key)) return nullptr;

  GlyphBitmap bitmap = font.DistanceField(codepoint, kBakeSize, kPadding, kDistScale);
  Glyph g;
  if (bitmap.width > 0 && bitmap.height > 0) {
    int x = 0, y = 0;
    if (!Place(bitmap.width, bitmap.height, &x, &y)) {
      if (full_.empty()) Log::Warning("glyph atlas full: some characters are not drawn");
      full_[key] = true;
      return nullptr;
    }
    for (int row = 0; row < bitmap.height; ++row)
      std::memcpy(&pixels_[static_cast<size_t>(y + row) * static_cast<size_t>(width_) + static_cast<size_t>(x)],
                  &bitmap.pixels[static_cast<size_t>(row) * static_cast<size_t>(bitmap.width)],
                  static_cast<size_t>(bitmap.width));
    float fw = static_cast<float>(width_), fh = static_cast<float>(height_);
    g.u0 = static_cast<float>(x) / fw;
    g.v0 = static_cast<float>(y) / fh;
    g.u1 = static_cast<float>(x + bitmap.width) / fw;
    g.v1 = static_cast<float>(y + bitmap.height) / fh;
    g.x0 = static_cast<float>(bitmap.xoff);
    g.y0 = static_cast<float>(bitmap.yoff);
    g.x1 = g.x0 + static_cast<float>(bitmap.width);
    g.y1 = g.y0 + static_cast<float>(bitmap.height);
    g.visible = true;
    if (!dirty()) {
      dirtyTop_ = y;
      dirtyBottom_ = y + bitmap.height;
    } else {
      dirtyTop_ = std::min(dirtyTop_, y);
      dirtyBottom_ = std::max(dirtyBottom_, y + bitmap.height);
    }
  }
  // Spaces are cached too, with visible false. References into an unordered_map survive rehashing,
  // so returned pointers stay good as glyphs are added.
  return &glyphs_.emplace(key, g).first->second;
}

}  // namespace mg
