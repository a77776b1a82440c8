/*
 * Loads a TrueType font through stb_truetype and gives text metrics and distance-field glyph
 * images. Load reads the file and stores the metrics in font units; the other methods scale to the
 * pixel size passed with each call, so one Font serves every size.
 */
#include "app/render/Font.h"

#include <fstream>
#include <iterator>

#include <stb_truetype.h>

namespace mg {

struct Font::Face {
  stbtt_fontinfo info;
};

Font::Font() : face_(std::make_unique<Face>()) {}
// Defined here because destroying face_ needs the complete Face type.
Font::~Font() = default;

std::unique_ptr<Font> Font::Load(const std::string& path, std::string* error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    *error = "cannot read font file " + path;
    return nullptr;
  }
  std::unique_ptr<Font> font(new Font());
  font->data_.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  // stb_truetype keeps this pointer and reads glyphs through it later, so data_ must stay
  // unchanged for the Font's whole life.
  const unsigned char* bytes = font->data_.data();
  // The header at the start of a font takes 12 bytes; a shorter file is refused before it is
  // parsed.
  int offset = font->data_.size() >= 12 ? stbtt_GetFontOffsetForIndex(bytes, 0) : -1;
  if (offset < 0 || !stbtt_InitFont(&font->face_->info, bytes, offset)) {
    *error = "not a TrueType font: " + path;
    return nullptr;
  }
  stbtt_fontinfo& info = font->face_->info;
  stbtt_GetFontVMetrics(&info, &font->ascent_, &font->descent_, &font->lineGap_);
  // Em-to-pixel scale for 1 pixel gives the inverse of the units per em.
  float perUnit = stbtt_ScaleForMappingEmToPixels(&info, 1.0f);
  font->unitsPerEm_ = perUnit > 0 ? 1.0f / perUnit : 2048.0f;
  for (int c = 0; c < 128; ++c) {
    int advance = 0, bearing = 0;
    stbtt_GetCodepointHMetrics(&info, c, &advance, &bearing);
    // Kept in font units: an advance of 1024 with 2048 units per em gives 16 pixels at size 32.
    font->asciiAdvance_[c] = static_cast<float>(advance);
  }
  return font;
}

float Font::Scale(float size) const { return size / unitsPerEm_; }

float Font::Advance(uint32_t codepoint, float size) const {
  if (codepoint < 128) return asciiAdvance_[codepoint] * Scale(size);
  int advance = 0, bearing = 0;
  stbtt_GetCodepointHMetrics(&face_->info, static_cast<int>(codepoint), &advance, &bearing);
  return static_cast<float>(advance) * Scale(size);
}

float Font::Kerning(uint32_t left, uint32_t right, float size) const {
  int k = stbtt_GetCodepointKernAdvance(&face_->info, static_cast<int>(left), static_cast<int>(right));
  return static_cast<float>(k) * Scale(size);
}

float Font::Ascent(float size) const { return static_cast<float>(ascent_) * Scale(size); }
// Descent is stored as a negative height below the baseline; the sign is turned so callers get a
// positive distance.
float Font::Descent(float size) const { return static_cast<float>(-descent_) * Scale(size); }
float Font::LineGap(float size) const { return static_cast<float>(lineGap_) * Scale(size); }

bool Font::HasGlyph(uint32_t codepoint) const {
  return stbtt_FindGlyphIndex(&face_->info, static_cast<int>(codepoint)) != 0;
}

GlyphBitmap Font::DistanceField(uint32_t codepoint, float size, int padding, float distScale) const {
  GlyphBitmap out;
  int w = 0, h = 0, xoff = 0, yoff = 0;
  unsigned char* sdf = stbtt_GetCodepointSDF(&face_->info, Scale(size), static_cast<int>(codepoint), padding,
                                             128, distScale, &w, &h, &xoff, &yoff);
  // A glyph without an outline, such as a space, gives null here, and the caller gets a default
  // GlyphBitmap.
  if (!sdf) return out;
  out.pixels.assign(sdf, sdf + static_cast<size_t>(w) * static_cast<size_t>(h));
  out.width = w;
  out.height = h;
  out.xoff = xoff;
  out.yoff = yoff;
  stbtt_FreeSDF(sdf, nullptr);
  return out;
}

}  // namespace mg
