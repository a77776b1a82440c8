/*
 * Splits rich text into runs of one font size in a single pass from left to right. Plain
 * characters gather in a piece, and a size tag flushes that piece and then pushes or pops a stack
 * of sizes. PlainText joins the same runs, so both agree on what counts as a tag.
 */
#include "platform/ui/Text.h"

#include <charconv>

#include "platform/FloatText.h"

namespace mg {

namespace {

// Parses "<size=...>" at `at`; on success returns its length and the size.
size_t ParseSizeTag(const std::string& s, size_t at, float base, float* size) {
  static const std::string kOpen = "<size=";
  if (s.compare(at, kOpen.size(), kOpen) != 0) return 0;
  size_t close = s.find('>', at);
  if (close == std::string::npos) return 0;
  std::string value = s.substr(at + kOpen.size(), close - at - kOpen.size());
  bool percent = !value.empty() && value.back() == '%';
  if (percent) value.pop_back();
  float v = 0;
  auto [end, ec] = FloatFromChars(value.data(), value.data() + value.size(), v);
  // The number must fill the whole value, so "80px" is refused; the negated test also refuses NaN.
  // Returning 0 leaves the tag in the text.
  if (ec != std::errc() || end != value.data() + value.size() || !(v >= 0)) return 0;
  *size = percent ? base * v / 100.0f : v;
  return close - at + 1;
}

}  // namespace

std::vector<Text::Run> Text::Runs() const {
  static const std::string kClose = "</size>";
  std::vector<Run> runs;
  std::vector<float> sizes{fontSize};
  std::string piece;
  auto flush = [&] {
    if (piece.empty()) return;
    // Neighbours of equal size merge: with fontSize 36, "a<size=36>b</size>" is one run, "ab".
    if (!runs.empty() && runs.back().fontSize == sizes.back()) runs.back().text += piece;
    else runs.push_back({piece, sizes.back()});
    piece.clear();
  };
  for (size_t i = 0; i < text.size();) {
    float size = 0;
    if (size_t n = ParseSizeTag(text, i, fontSize, &size)) {
      // Flush before the push, since it reads the top of the stack as the piece's size.
      flush();
      sizes.push_back(size);
      i += n;
    } else if (text.compare(i, kClose.size(), kClose) == 0) {
      flush();
      // The bottom entry, fontSize, stays, so a stray "</size>" cannot empty the stack that flush
      // reads.
      if (sizes.size() > 1) sizes.pop_back();
      i += kClose.size();
    } else {
      piece += text[i++];
    }
  }
  flush();
  return runs;
}

std::string Text::PlainText() const {
  std::string out;
  for (const Run& r : Runs()) out += r.text;
  return out;
}

}  // namespace mg
