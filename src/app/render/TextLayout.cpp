/*
 * Turns runs of sized text into positioned glyphs grouped in lines. Layout decodes the runs into
 * one flat glyph array, cuts it into lines that are index ranges into that array, then measures
 * the lines from top to bottom. Alignment comes last, because it needs the finished line widths
 * and block height; its factors say what share of the spare room goes before the text: 0, a half
 * or all of it. The caret methods read the finished result, so they follow the alignment too.
 */
#include "app/render/TextLayout.h"

#include <algorithm>

#include "app/render/Font.h"

namespace mg {

namespace {

float HorizontalFactor(TextAlignment a) {
  switch (a) {
    case TextAlignment::UpperLeft: case TextAlignment::MiddleLeft: case TextAlignment::LowerLeft: return 0;
    case TextAlignment::UpperRight: case TextAlignment::MiddleRight: case TextAlignment::LowerRight: return 1;
    default: return 0.5f;
  }
}

float VerticalFactor(TextAlignment a) {
  switch (a) {
    case TextAlignment::UpperLeft: case TextAlignment::UpperCenter: case TextAlignment::UpperRight: return 0;
    case TextAlignment::LowerLeft: case TextAlignment::LowerCenter: case TextAlignment::LowerRight: return 1;
    default: return 0.5f;
  }
}

}  // namespace

// The position moves on by one byte before anything is checked, so a bad lead byte, a cut-off
// sequence or a wrong continuation byte costs one byte and the next call resumes right after it.
// `*at` must be below the string's size. The bytes E2 82 AC give two extra bytes: the mask leaves
// 2, the loop makes it 0x82 and then 0x20AC, and `*at` moves by three.
uint32_t TextLayout::NextCodepoint(const std::string& s, size_t* at) {
  size_t i = *at;
  auto b = static_cast<uint8_t>(s[i]);
  *at = i + 1;
  if (b < 0x80) return b;
  int extra = (b >> 5) == 0x6 ? 1 : (b >> 4) == 0xE ? 2 : (b >> 3) == 0x1E ? 3 : -1;
  if (extra < 0 || i + static_cast<size_t>(extra) >= s.size()) return 0xFFFD;
  uint32_t cp = b & (0x3Fu >> extra);
  for (int k = 1; k <= extra; ++k) {
    auto c = static_cast<uint8_t>(s[i + static_cast<size_t>(k)]);
    if ((c & 0xC0) != 0x80) return 0xFFFD;
    cp = (cp << 6) | (c & 0x3Fu);
  }
  *at = i + 1 + static_cast<size_t>(extra);
  return cp;
}

float TextLayoutResult::caretX() const {
  if (lines.empty()) return 0;
  const TextLine& last = lines.back();
  if (last.count == 0) return last.x;
  // Trailing spaces count here, though not in the line's width, so the caret moves on as spaces
  // are typed.
  const PlacedGlyph& g = glyphs[static_cast<size_t>(last.first + last.count - 1)];
  return g.x + g.advance;
}

float TextLayoutResult::caretBaseline() const { return lines.empty() ? 0 : lines.back().baseline; }

void TextLayout::Layout(const std::vector<Text::Run>& runs, float boxWidth, float boxHeight,
                        TextAlignment alignment, const FontMetrics& font, float fallbackSize,
                        TextLayoutResult* out) {
  std::vector<PlacedGlyph>& glyphs = out->glyphs;
  std::vector<TextLine>& lines = out->lines;
  glyphs.clear();
  lines.clear();

  // Characters with their advances, kerning folded into the advance of the left one.
  for (const Text::Run& run : runs) {
    for (size_t at = 0; at < run.text.size();) {
      uint32_t cp = NextCodepoint(run.text, &at);
      if (cp == '\r') continue;
      PlacedGlyph g;
      g.codepoint = cp;
      g.size = run.fontSize;
      g.advance = cp == '\n' ? 0 : font.Advance(cp, run.fontSize);
      // A pair is kerned only within one size and never across a newline; neighbours from
      // different runs still kern when their sizes match.
      if (!glyphs.empty() && glyphs.back().codepoint != '\n' && cp != '\n' &&
          glyphs.back().size == g.size)
        glyphs.back().advance += font.Kerning(glyphs.back().codepoint, cp, g.size);
      glyphs.push_back(g);
    }
  }

  // Greedy lines: break at a newline, or at the last space before the
  // character that would cross the box's right edge.
  bool wrap = boxWidth > 0;
  int n = static_cast<int>(glyphs.size());
  for (int start = 0;;) {
    float x = 0;
    int lastSpace = -1;  // a space after a word on this line: where it may break
    bool sawWord = false;
    int end = n, next = n;
    bool more = false;
    for (int i = start; i < n; ++i) {
      const PlacedGlyph& g = glyphs[static_cast<size_t>(i)];
      if (g.codepoint == '\n') {
        end = i;
        next = i + 1;
        more = true;
        break;
      }
      if (g.codepoint == ' ') {
        if (sawWord) lastSpace = i;
      } else {
        // With advances of 10 and a box of 45, "ab cde" breaks at the d (40 + 10 > 45): the line
        // keeps "ab" and the next starts at c. Without an earlier space the word simply runs on.
        // The small tolerance keeps rounding from wrapping a word that fits exactly.
        if (wrap && lastSpace >= 0 && x + g.advance > boxWidth + 1e-3f) {
          end = lastSpace;
          next = lastSpace + 1;
          while (glyphs[static_cast<size_t>(next)].codepoint == ' ') ++next;  // stops at i
          more = true;
          break;
        }
        sawWord = true;
      }
      x += g.advance;
    }
    TextLine line;
    line.first = start;
    line.count = end - start;
    lines.push_back(line);
    if (!more) break;
    start = next;
  }

  // Heights and pen positions per line, then the alignment of each line and of the block.
  float fx = HorizontalFactor(alignment), fy = VerticalFactor(alignment);
  float y = 0;
  float blockWidth = 0;
  for (TextLine& line : lines) {
    float ascent = 0, descent = 0, gap = 0;
    float pen = 0, width = 0;
    for (int k = line.first; k < line.first + line.count; ++k) {
      PlacedGlyph& g = glyphs[static_cast<size_t>(k)];
      ascent = std::max(ascent, font.Ascent(g.size));
      descent = std::max(descent, font.Descent(g.size));
      gap = std::max(gap, font.LineGap(g.size));
      g.x = pen;
      pen += g.advance;
      // The width stops at the last character that is no space, so trailing spaces do not push
      // centred or right-aligned text aside.
      if (g.codepoint != ' ') width = pen;
    }
    if (line.count == 0) {
      float size = fallbackSize;
      // An empty line takes the size of the character that ended it.
      if (line.first < n) size = glyphs[static_cast<size_t>(line.first)].size;
      else if (n > 0) size = glyphs[static_cast<size_t>(n - 1)].size;
      ascent = font.Ascent(size);
      descent = font.Descent(size);
      gap = font.LineGap(size);
    }
    line.width = width;
    line.top = y;
    line.height = ascent + descent + gap * kLineSpacing;
    line.baseline = y + ascent;
    y += line.height;
    blockWidth = std::max(blockWidth, width);
  }
  out->width = blockWidth;
  out->height = y;

  // Negative when the block is taller than the box: 60 in a box of 40, centred, moves up by 10 and
  // sticks out equally at both ends.
  float dy = (boxHeight - y) * fy;
  for (TextLine& line : lines) {
    float dx = (boxWidth - line.width) * fx;
    if (boxWidth <= 0) dx = -line.width * fx;  // no box: aligned about the origin
    line.x = dx;
    line.top += dy;
    line.baseline += dy;
    for (int k = line.first; k < line.first + line.count; ++k) {
      PlacedGlyph& g = glyphs[static_cast<size_t>(k)];
      g.x += dx;
      g.baseline = line.baseline;
    }
  }
}

}  // namespace mg
