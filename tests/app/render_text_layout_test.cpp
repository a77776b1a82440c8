/*
 * Checks line breaking, alignment, size tags, caret position and UTF-8 decoding, using made-up
 * metrics with round numbers, then loads a real font for its metrics, glyph bitmaps and load
 * errors. The layout tests share one helper that lays a tagged string out in a box, and the
 * line-breaking test uses a second one to turn the result back into strings.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/render/Font.h"
#include "app/render/TextLayout.h"

namespace mg {
namespace {

// Every character half an em wide, ascent 0.8 em, descent 0.2 em: layouts
// can be worked out by hand.
class EvenMetrics final : public FontMetrics {
 public:
  // At the default size of 10 a character is 5 wide and a line is 8 + 2 = 10 high; the expected
  // numbers below rest on this.
  float Advance(uint32_t, float size) const override { return size * 0.5f; }
  float Kerning(uint32_t, uint32_t, float) const override { return 0; }
  float Ascent(float size) const override { return size * 0.8f; }
  float Descent(float size) const override { return size * 0.2f; }
  float LineGap(float) const override { return 0; }
};

// A box width of 0 turns wrapping off, leaving only explicit line breaks.
TextLayoutResult Lay(const std::string& s, float boxWidth, float boxHeight = 100,
                     TextAlignment align = TextAlignment::UpperLeft, float size = 10) {
  Text text;
  text.text = s;
  text.fontSize = size;
  TextLayoutResult out;
  TextLayout::Layout(text.Runs(), boxWidth, boxHeight, align, EvenMetrics(), size, &out);
  return out;
}

std::vector<std::string> Lines(const TextLayoutResult& r) {
  std::vector<std::string> lines;
  for (const TextLine& l : r.lines) {
    std::string s;
    // A line is a range in the shared glyph array, and an empty line has a count of 0. The cast to
    // char is exact only for ASCII, which is all the callers use.
    for (int i = l.first; i < l.first + l.count; ++i) s += static_cast<char>(r.glyphs[static_cast<size_t>(i)].codepoint);
    lines.push_back(s);
  }
  return lines;
}

TEST(TextLayoutTest, BreaksLines) {
  // The space or newline at which a line breaks belongs to neither line: of the three spaces in
  // "aaa   bbb", two remain.
  struct Case {
    const char* text;
    float width;
    std::vector<std::string> lines;
  } cases[] = {
      {"aaa bbb ccc", 40, {"aaa bbb", "ccc"}},        // "aaa bbb" is 35 wide
      {"aaa bbb ccc", 30, {"aaa", "bbb", "ccc"}},
      {"aaa   bbb", 20, {"aaa  ", "bbb"}},            // spaces before a break stay on the line, none lead the next
      {"ab\ncd", 0, {"ab", "cd"}},
      {"ab\n", 0, {"ab", ""}},                        // a final newline opens an empty line
      {"abcdefghij", 20, {"abcdefghij"}},             // a word is never split: it overflows
      {"ab cdefghij kl", 20, {"ab", "cdefghij", "kl"}},
      {"no wrap without a box", 0, {"no wrap without a box"}},
      {"", 50, {""}},
  };
  for (const Case& c : cases) EXPECT_EQ(Lines(Lay(c.text, c.width)), c.lines) << c.text << " in " << c.width;
}

TEST(TextLayoutTest, LineWidthLeavesOutTrailingSpacesSoAlignmentIgnoresThem) {
  TextLayoutResult r = Lay("aaa   bbb", 20, 100, TextAlignment::UpperRight);
  ASSERT_EQ(r.lines.size(), 2u);
  // Three characters of 5 make 15; the two trailing spaces would have made it 25, wider than the
  // box.
  EXPECT_FLOAT_EQ(r.lines[0].width, 15);
  EXPECT_FLOAT_EQ(r.glyphs[0].x, 5);  // right edge of "aaa" on the box's right edge
}

TEST(TextLayoutTest, PlacesTheBlockByEachOfTheNineAlignments) {
  // "ab" at size 10: 10 wide, one line 10 high, in a 100 × 50 box.
  struct Case {
    TextAlignment align;
    float x, top;
  } cases[] = {
      {TextAlignment::UpperLeft, 0, 0},     {TextAlignment::UpperCenter, 45, 0},  {TextAlignment::UpperRight, 90, 0},
      {TextAlignment::MiddleLeft, 0, 20},   {TextAlignment::MiddleCenter, 45, 20}, {TextAlignment::MiddleRight, 90, 20},
      {TextAlignment::LowerLeft, 0, 40},    {TextAlignment::LowerCenter, 45, 40}, {TextAlignment::LowerRight, 90, 40},
  };
  for (const Case& c : cases) {
    TextLayoutResult r = Lay("ab", 100, 50, c.align);
    // The free width is 100 - 10 = 90, so centring starts at 45. Likewise the free height of 40
    // puts the middle row at 20.
    EXPECT_FLOAT_EQ(r.glyphs[0].x, c.x) << static_cast<int>(c.align);
    EXPECT_FLOAT_EQ(r.lines[0].top, c.top) << static_cast<int>(c.align);
    EXPECT_FLOAT_EQ(r.glyphs[0].baseline, c.top + 8) << static_cast<int>(c.align);
  }
}

TEST(TextLayoutTest, AlignsEveryLineOnItsOwn) {
  TextLayoutResult r = Lay("a\nbbb", 100, 100, TextAlignment::UpperRight);
  ASSERT_EQ(r.lines.size(), 2u);
  EXPECT_FLOAT_EQ(r.glyphs[0].x, 95);
  // The newline takes a glyph slot as well, so index 2 is the first b, at 100 - 15 = 85.
  EXPECT_FLOAT_EQ(r.glyphs[2].x, 85);
  EXPECT_FLOAT_EQ(r.lines[1].top, 10);
}

TEST(TextLayoutTest, SizeTagsSetGlyphSizesAndTheLineHeight) {
  TextLayoutResult r = Lay("a<size=20>b</size>c", 0);
  ASSERT_EQ(r.glyphs.size(), 3u);
  EXPECT_FLOAT_EQ(r.glyphs[1].size, 20);
  EXPECT_FLOAT_EQ(r.glyphs[2].size, 10);
  EXPECT_FLOAT_EQ(r.glyphs[2].x, 15);  // 5 + 10
  EXPECT_FLOAT_EQ(r.lines[0].height, 20);
  EXPECT_FLOAT_EQ(r.glyphs[0].baseline, 16);  // all on one baseline, under the tallest ascent

  // A percentage of the text's size, as the coin counter's small suffixes use.
  r = Lay("FIGHT\n<size=50%>LEVEL 7</size>", 0, 100, TextAlignment::UpperLeft, 80);
  ASSERT_EQ(r.lines.size(), 2u);
  EXPECT_FLOAT_EQ(r.lines[0].height, 80);
  // Half of 80. The newline stands before the tag at full size and must not raise this second
  // line.
  EXPECT_FLOAT_EQ(r.lines[1].height, 40);
  EXPECT_FLOAT_EQ(r.glyphs.back().size, 40);
}

TEST(TextLayoutTest, CaretStandsAfterTheLastCharacter) {
  TextLayoutResult r = Lay("abc", 100, 50, TextAlignment::MiddleCenter);
  // The text is 15 wide, so it starts at (100 - 15) / 2 = 42.5, and the caret follows its full
  // width.
  EXPECT_FLOAT_EQ(r.caretX(), 42.5f + 15);
  r = Lay("", 100, 50, TextAlignment::MiddleCenter);
  EXPECT_FLOAT_EQ(r.caretX(), 50);  // an empty field: in the middle
}

TEST(TextLayoutTest, DecodesUtf8AndReplacesBrokenBytes) {
  // The literal is split before the a because a hex escape would otherwise take it as another
  // digit. FF can't start a character, and the last two bytes are a three-byte character cut
  // short.
  const std::string s = "\xC3\xA9\xE2\x82\xAC\xFF" "a\xE2\x82";
  std::vector<uint32_t> cps;
  // The decoder moves the position itself and must advance on bad input too, or this loop would
  // not end. It steps one byte per failure, so the cut-off tail gives two replacement characters.
  for (size_t at = 0; at < s.size();) cps.push_back(TextLayout::NextCodepoint(s, &at));
  EXPECT_EQ(cps, (std::vector<uint32_t>{0xE9, 0x20AC, 0xFFFD, 'a', 0xFFFD, 0xFFFD}));
}

TEST(FontTest, ReadsDejaVuAndRejectsAFileThatIsNoFont) {
  std::string error;
  auto font = Font::Load(MERGELING_FONT_DIR "/DejaVuSans.ttf", &error);
  ASSERT_TRUE(font) << error;
  EXPECT_GT(font->Advance('W', 36), font->Advance('i', 36));
  EXPECT_NEAR(font->Advance('W', 72), 2 * font->Advance('W', 36), 1e-3);
  EXPECT_GT(font->Ascent(36), 0);
  // Descent is a positive distance below the baseline, as in the made-up metrics above.
  EXPECT_GT(font->Descent(36), 0);
  GlyphBitmap a = font->DistanceField('A', 48, 8, 16);
  EXPECT_GT(a.width, 16);
  // A space has no outline, so its bitmap is empty.
  EXPECT_TRUE(font->DistanceField(' ', 48, 8, 16).pixels.empty());

  EXPECT_FALSE(Font::Load(MERGELING_TEST_DATA "/no-such-font.ttf", &error));
  EXPECT_NE(error.find("no-such-font.ttf"), std::string::npos);
  // This source file exists but is no font, so loading gets past opening the file and fails on its
  // content.
  EXPECT_FALSE(Font::Load(__FILE__, &error));
  EXPECT_NE(error.find("not a TrueType font"), std::string::npos);
}

}  // namespace
}  // namespace mg
