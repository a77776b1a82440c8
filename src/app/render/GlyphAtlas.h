#pragma once
// Glyph distance fields packed into one single-channel texture, baked on
// first use at one em size and scaled for every size drawn. Distance fields
// keep large text sharp and give outlines for free.
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace mg {

class Font;

class GlyphAtlas {
 public:
  static constexpr float kBakeSize = 48;   // em size of the baked fields, pixels
  static constexpr int kPadding = 8;       // margin around each glyph, pixels
  static constexpr float kDistScale = 16;  // field levels per pixel (128 over the padding)

  struct Glyph {
    float u0 = 0, v0 = 0, u1 = 0, v1 = 0;  // texture coordinates, v down
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // quad from the pen at kBakeSize, pixels, y down
    bool visible = false;                  // false for spaces: nothing to draw
  };

  GlyphAtlas(int width, int height);

  // The glyph of `codepoint` of `font` (told apart by `face`), baked on first
  // use; nullptr when the atlas has no room left for it.
  const Glyph* Find(const Font& font, int face, uint32_t codepoint);

  int width() const { return width_; }
  int height() const { return height_; }
  const uint8_t* pixels() const { return pixels_.data(); }
  // Rows changed since the last MarkUploaded: [dirtyTop, dirtyBottom).
  bool dirty() const { return dirtyBottom_ > dirtyTop_; }
  int dirtyTop() const { return dirtyTop_; }
  int dirtyBottom() const { return dirtyBottom_; }
  void MarkUploaded() { dirtyTop_ = dirtyBottom_ = 0; }
  int glyphCount() const { return static_cast<int>(glyphs_.size()); }

 private:
  bool Place(int w, int h, int* x, int* y);

  int width_, height_;
  std::vector<uint8_t> pixels_;
  std::unordered_map<uint64_t, Glyph> glyphs_;
  std::unordered_map<uint64_t, bool> full_;  // glyphs that found no room, not tried again
  int shelfX_ = 0, shelfY_ = 0, shelfHeight_ = 0;
  int dirtyTop_ = 0, dirtyBottom_ = 0;
};

}  // namespace mg
