#pragma once
// A TrueType face read with stb_truetype: metrics for layout and glyph
// distance fields for the atlas. Sizes are em sizes (the font size of a Text).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace mg {

// What text layout needs to know of a face, so layout can be tested with
// simple made-up metrics.
class FontMetrics {
 public:
  virtual ~FontMetrics() = default;
  virtual float Advance(uint32_t codepoint, float size) const = 0;
  virtual float Kerning(uint32_t left, uint32_t right, float size) const = 0;
  virtual float Ascent(float size) const = 0;   // above the baseline, positive
  virtual float Descent(float size) const = 0;  // below the baseline, positive
  virtual float LineGap(float size) const = 0;
};

struct GlyphBitmap {
  std::vector<uint8_t> pixels;  // one byte a pixel, row by row, top row first
  int width = 0, height = 0;
  int xoff = 0, yoff = 0;       // top-left corner from the pen position, pixels (y down)
};

class Font final : public FontMetrics {
 public:
  ~Font() override;
  // Reads a .ttf file; nullptr and one line in `error` when it cannot.
  static std::unique_ptr<Font> Load(const std::string& path, std::string* error);

  float Advance(uint32_t codepoint, float size) const override;
  float Kerning(uint32_t left, uint32_t right, float size) const override;
  float Ascent(float size) const override;
  float Descent(float size) const override;
  float LineGap(float size) const override;
  bool HasGlyph(uint32_t codepoint) const;

  // A signed distance field of the glyph at em size `size`: 128 on the edge,
  // rising inside, `padding` pixels of margin, `distScale` levels a pixel.
  // An empty bitmap for a glyph with no outline (a space).
  GlyphBitmap DistanceField(uint32_t codepoint, float size, int padding, float distScale) const;

 private:
  Font();
  float Scale(float size) const;
  struct Face;
  std::unique_ptr<Face> face_;
  std::vector<uint8_t> data_;
  float unitsPerEm_ = 2048;
  int ascent_ = 0, descent_ = 0, lineGap_ = 0;  // font units
  float asciiAdvance_[128] = {};                // font units; layout asks for these most
};

}  // namespace mg
