#pragma once
// Easing curves: map a tween's time fraction (0..1) to its progress. Back and
// Elastic overshoot outside 0..1 on purpose; every curve starts at 0 and ends at 1.
#include <string>

namespace mg {

enum class Ease {
  Linear,
  InSine, OutSine, InOutSine,
  InQuad, OutQuad, InOutQuad,
  InCubic, OutCubic, InOutCubic,
  InQuart, OutQuart, InOutQuart,
  InQuint, OutQuint, InOutQuint,
  InExpo, OutExpo, InOutExpo,
  InCirc, OutCirc, InOutCirc,
  InBack, OutBack, InOutBack,
  InBounce, OutBounce, InOutBounce,
  InElastic, OutElastic, InOutElastic,
};

// Number of curves, for tables and loops over every curve.
constexpr int kEaseCount = static_cast<int>(Ease::InOutElastic) + 1;

// Progress at time fraction t; t is clamped to 0..1 first.
float Evaluate(Ease ease, float t);

// The curve's name as content files write it ("OutBounce").
const char* EaseName(Ease ease);
// Reads a name written by EaseName; false (and `out` untouched) for an unknown name.
bool ParseEase(const std::string& name, Ease& out);

}  // namespace mg
