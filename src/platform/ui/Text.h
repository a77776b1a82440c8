#pragma once
// A text drawn in the element's rectangle. The string is kept exactly as set,
// rich-text size tags included ("<size=80%>"); Runs() splits it for drawing.
#include <string>
#include <vector>

#include "platform/ui/Graphic.h"

namespace mg {

enum class TextAlignment {
  UpperLeft, UpperCenter, UpperRight,
  MiddleLeft, MiddleCenter, MiddleRight,
  LowerLeft, LowerCenter, LowerRight,
};

class Text : public Graphic {
 public:
  static constexpr DrawKind kDrawKind = DrawKind::Text;
  Text() {
    SetDrawKind(kDrawKind);
    raycastTarget = false;  // labels do not catch presses unless asked to
  }

  std::string text;
  float fontSize = 36;  // canvas units
  TextAlignment alignment = TextAlignment::MiddleCenter;
  bool bold = false;
  bool outline = false;
  // Counters that can grow long (coins reach "9223372036.855B"): when the text
  // is wider than its box it is drawn smaller, to fit the width.
  bool shrinkToFit = false;

  struct Run {
    std::string text;
    float fontSize;
    bool operator==(const Run&) const = default;
  };
  // The text in pieces of one size each, tags removed. "<size=N>" sets N canvas
  // units, "<size=N%>" a percentage of fontSize, "</size>" returns to the size
  // before; anything else that looks like a tag stays text.
  std::vector<Run> Runs() const;
  // The text without its size tags.
  std::string PlainText() const;
};

}  // namespace mg
