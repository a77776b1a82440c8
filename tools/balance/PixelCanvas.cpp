/*
 * Draws rectangles and text into a pixel buffer in memory and saves it as a PNG. Fill and Text
 * both go through Blend, which drops pixels outside the canvas and leaves the rest opaque. Text
 * draws nothing until LoadFont has succeeded.
 */
#include "PixelCanvas.h"

#include <stb_image_write.h>
#include <stb_truetype.h>

#include <fstream>
#include <iterator>

struct PixelCanvas::Font {
  stbtt_fontinfo info;
};

PixelCanvas::PixelCanvas(int width, int height, uint32_t background)
    : width_(width), height_(height), pixels_(static_cast<size_t>(width * height) * 4) {
  Fill(0, 0, width, height, background);
}

PixelCanvas::~PixelCanvas() { delete font_; }

bool PixelCanvas::LoadFont(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  // The font info keeps pointing into this buffer, so the bytes must stay in place as long as the
  // font is used.
  fontData_.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  auto* font = new Font;
  if (!stbtt_InitFont(&font->info, fontData_.data(), stbtt_GetFontOffsetForIndex(fontData_.data(), 0))) {
    delete font;
    return false;
  }
  delete font_;
  font_ = font;
  return true;
}

void PixelCanvas::Fill(int x, int y, int w, int h, uint32_t rgb) {
  // The bounds are cut to the canvas first, so a rectangle may hang over an edge.
  for (int j = std::max(0, y); j < std::min(height_, y + h); ++j)
    for (int i = std::max(0, x); i < std::min(width_, x + w); ++i) Blend(i, j, rgb, 255);
}

void PixelCanvas::Blend(int x, int y, uint32_t rgb, uint8_t coverage) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  uint8_t* p = &pixels_[(static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)) * 4];
  const uint8_t c[3] = {static_cast<uint8_t>(rgb >> 16), static_cast<uint8_t>(rgb >> 8), static_cast<uint8_t>(rgb)};
  // Full coverage replaces the old value. Coverage 128 of 200 over 100 gives 38300 / 255, so 150.
  for (int k = 0; k < 3; ++k) p[k] = static_cast<uint8_t>((c[k] * coverage + p[k] * (255 - coverage)) / 255);
  p[3] = 255;
}

// The y is the baseline, not the top of the text. Each byte is taken as one character, which suits
// plain ASCII labels.
void PixelCanvas::Text(int x, int y, const std::string& text, float pixelHeight, uint32_t rgb) {
  if (!font_) return;
  const float scale = stbtt_ScaleForPixelHeight(&font_->info, pixelHeight);
  float pen = static_cast<float>(x);
  for (unsigned char ch : text) {
    int advance = 0, bearing = 0;
    stbtt_GetCodepointHMetrics(&font_->info, ch, &advance, &bearing);
    int w = 0, h = 0, ox = 0, oy = 0;
    unsigned char* glyph = stbtt_GetCodepointBitmap(&font_->info, 0, scale, ch, &w, &h, &ox, &oy);
    for (int j = 0; j < h; ++j)
      for (int i = 0; i < w; ++i)
        if (uint8_t cov = glyph[j * w + i]) Blend(static_cast<int>(pen) + ox + i, y + oy + j, rgb, cov);
    stbtt_FreeBitmap(glyph, nullptr);
    // The pen stays a float so that rounding does not add up along the line; a space has no pixels
    // but still moves it.
    pen += static_cast<float>(advance) * scale;
  }
}

bool PixelCanvas::WritePng(const std::string& path) const {
  return stbi_write_png(path.c_str(), width_, height_, 4, pixels_.data(), width_ * 4) != 0;
}
