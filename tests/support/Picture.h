#pragma once
// A screenshot read back for checks: RGB pixels and a few measures over boxes
// (coordinates in pixels from the top left; parts outside the picture are skipped).
#include <string>
#include <vector>

struct Rgb {
  int r, g, b;
  int Luma() const { return (r * 3 + g * 6 + b) / 10; }
};

int Distance(Rgb a, Rgb b);

struct Picture {
  int width = 0, height = 0;
  std::vector<unsigned char> rgb;

  // An empty picture when the file cannot be read as PNG.
  static Picture Load(const std::string& path);

  bool Inside(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }
  Rgb At(int x, int y) const;
  // Distinct colours (coarsely binned) over a box: a flat fill has one or two.
  int Variety(int x0, int y0, int x1, int y1, int step = 4) const;
  int Count(int x0, int y0, int x1, int y1, bool (*pred)(Rgb)) const;
  double MeanLuma(int x0, int y0, int x1, int y1) const;
  // Pixels of the box that differ clearly from the same pixels of `other`.
  int Changed(const Picture& other, int x0, int y0, int x1, int y1) const;
};
