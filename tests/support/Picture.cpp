/*
 * Decodes a PNG into a packed row-by-row buffer of RGB bytes and measures boxes of it. Load fills
 * the size and the pixels, and the measures walk half-open boxes (x1 and y1 are excluded), testing
 * each point with Inside first because At indexes the buffer without a bounds check.
 */
#include "support/Picture.h"

#include <cstdlib>

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wunused-but-set-variable"
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#include <stb_image.h>
#pragma GCC diagnostic pop

int Distance(Rgb a, Rgb b) { return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b); }

Picture Picture::Load(const std::string& path) {
  Picture p;
  int channels = 0;
  // Asking for three channels makes the buffer width * height * 3 bytes whatever the file stores;
  // when decoding fails, rgb stays empty.
  if (unsigned char* data = stbi_load(path.c_str(), &p.width, &p.height, &channels, 3)) {
    p.rgb.assign(data, data + static_cast<size_t>(p.width) * static_cast<size_t>(p.height) * 3);
    stbi_image_free(data);
  }
  return p;
}

Rgb Picture::At(int x, int y) const {
  const unsigned char* p = &rgb[(static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 3];
  return {p[0], p[1], p[2]};
}

int Picture::Variety(int x0, int y0, int x1, int y1, int step) const {
  std::vector<bool> seen(4096, false);
  int n = 0;
  for (int y = y0; y < y1; y += step)
    for (int x = x0; x < x1; x += step) {
      if (!Inside(x, y)) continue;
      Rgb c = At(x, y);
      // Keeps the top four bits of each channel, so 4096 keys are enough: (255, 128, 0) gives 15,
      // 8, 0 and key 3968.
      const auto key = static_cast<size_t>((c.r / 16) << 8 | (c.g / 16) << 4 | (c.b / 16));
      n += seen[key] ? 0 : 1;
      seen[key] = true;
    }
  return n;
}

int Picture::Count(int x0, int y0, int x1, int y1, bool (*pred)(Rgb)) const {
  int n = 0;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) n += Inside(x, y) && pred(At(x, y));
  return n;
}

double Picture::MeanLuma(int x0, int y0, int x1, int y1) const {
  double sum = 0;
  int n = 0;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x)
      if (Inside(x, y)) sum += At(x, y).Luma(), ++n;
  // A box that lies wholly outside gives 0 instead of dividing by zero.
  return n ? sum / n : 0;
}

int Picture::Changed(const Picture& other, int x0, int y0, int x1, int y1) const {
  int n = 0;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x)
      if (Inside(x, y) && other.Inside(x, y)) n += Distance(At(x, y), other.At(x, y)) > 90;
  return n;
}
