#pragma once
// A sprite drawn over the element's rectangle, tinted by `color`.
#include <string>

#include "platform/ui/Graphic.h"

namespace mg {

class Image : public Graphic {
 public:
  static constexpr DrawKind kDrawKind = DrawKind::Image;
  Image() { SetDrawKind(kDrawKind); }
  std::string sprite;  // content name; empty draws a plain rectangle of `color`
  // Filled images show only the part 0..fillAmount of their width, from the left.
  bool filled = false;
  float fillAmount = 1;
};

}  // namespace mg
