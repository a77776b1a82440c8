#pragma once
// The game's one uniform generator. Integer ranges include the lower end and
// exclude the upper; float ranges and the unit value include both ends. The
// arithmetic is our own (no std distributions), so a seed gives the same
// sequence on every build.
#include <cstdint>
#include <deque>
#include <vector>

#include "platform/Math.h"

namespace mg {

class Random {
 public:
  explicit Random(uint64_t seed = 1) { Seed(seed); }
  void Seed(uint64_t seed);

  uint32_t NextU32();
  // [a, b); returns a when b <= a.
  int Range(int a, int b);
  // [a, b].
  float Range(float a, float b);
  // [0, 1].
  float Value();
  // A point inside the unit disc.
  Vec2 InsideUnitCircle();

  // For tests: the next unit values drawn (each clamped to [0, 1]); float
  // ranges and disc points are made from them as from drawn ones. Integer
  // ranges keep drawing from the seed. The seeded sequence resumes where it
  // stood once they are used up.
  void Script(const std::vector<float>& unitValues);
  size_t scriptedLeft() const { return script_.size(); }

 private:
  uint64_t s_[2];
  std::deque<float> script_;
};

}  // namespace mg
