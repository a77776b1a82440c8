#pragma once
// A small RGBA canvas for the balance charts: filled rectangles and text
// drawn with a TrueType font (stb_truetype), written as PNG (stb_image_write).
#include <cstdint>
#include <string>
#include <vector>

class PixelCanvas {
 public:
  PixelCanvas(int width, int height, uint32_t background);
  ~PixelCanvas();
  PixelCanvas(const PixelCanvas&) = delete;
  PixelCanvas& operator=(const PixelCanvas&) = delete;

  // A font for Text; false when the file cannot be read or parsed.
  bool LoadFont(const std::string& path);
  void Fill(int x, int y, int w, int h, uint32_t rgb);
  // Left-aligned text whose baseline starts at (x, y); nothing without a font.
  void Text(int x, int y, const std::string& text, float pixelHeight, uint32_t rgb);
  bool WritePng(const std::string& path) const;

  int width() const { return width_; }
  int height() const { return height_; }
  const std::vector<uint8_t>& pixels() const { return pixels_; }

 private:
  void Blend(int x, int y, uint32_t rgb, uint8_t coverage);

  int width_, height_;
  std::vector<uint8_t> pixels_;
  std::vector<unsigned char> fontData_;
  struct Font;
  Font* font_ = nullptr;
};
