#pragma once
// Places the characters of a text in its rectangle: size runs, explicit line
// breaks, greedy wrapping at spaces, and the nine alignments. Units are the
// caller's (canvas units for widgets); the box has its origin at the top
// left with y down, as text is read.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/ui/Text.h"

namespace mg {

class FontMetrics;

struct PlacedGlyph {
  uint32_t codepoint = 0;
  float x = 0;         // pen position on the baseline
  float baseline = 0;
  float size = 0;      // em size
  float advance = 0;
};

struct TextLine {
  int first = 0, count = 0;  // into glyphs
  float x = 0;               // left end after alignment
  float width = 0;           // without trailing spaces
  float top = 0, baseline = 0, height = 0;
};

struct TextLayoutResult {
  std::vector<PlacedGlyph> glyphs;
  std::vector<TextLine> lines;
  float width = 0, height = 0;  // of the laid-out block

  // Where a caret after the last character stands: x and the baseline.
  float caretX() const;
  float caretBaseline() const;
};

class TextLayout {
 public:
  // Relative to the em size: the space between lines beyond ascent and descent.
  static constexpr float kLineSpacing = 1.0f;

  // `boxWidth` <= 0 never wraps. Words are never split: a word wider than the
  // box overflows it. Runs carry their own sizes; an empty run list lays out
  // an empty block of one line at `fallbackSize`.
  static void Layout(const std::vector<Text::Run>& runs, float boxWidth, float boxHeight,
                     TextAlignment alignment, const FontMetrics& font, float fallbackSize,
                     TextLayoutResult* out);

  // The next code point of UTF-8 text at `*at`, advancing it; malformed bytes
  // come out as U+FFFD one byte at a time.
  static uint32_t NextCodepoint(const std::string& s, size_t* at);
};

}  // namespace mg
