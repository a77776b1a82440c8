#include "platform/Random.h"

#include <algorithm>

namespace mg {
namespace {
uint64_t SplitMix(uint64_t& x) {
  uint64_t z = (x += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}
}  // namespace

void Random::Seed(uint64_t seed) {
  s_[0] = SplitMix(seed);
  s_[1] = SplitMix(seed);
}

uint32_t Random::NextU32() {
  // xoroshiro128+
  uint64_t s0 = s_[0], s1 = s_[1];
  uint64_t result = s0 + s1;
  s1 ^= s0;
  s_[0] = ((s0 << 24) | (s0 >> 40)) ^ s1 ^ (s1 << 16);
  s_[1] = (s1 << 37) | (s1 >> 27);
  return static_cast<uint32_t>(result >> 32);
}

int Random::Range(int a, int b) {
  if (b <= a) return a;
  uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(b) - a);
  // Rejection keeps every value equally likely.
  uint64_t limit = (0x100000000ull / span) * span;
  uint64_t r;
  do r = NextU32(); while (r >= limit);
  return static_cast<int>(a + static_cast<int64_t>(r % span));
}

void Random::Script(const std::vector<float>& unitValues) {
  for (float v : unitValues) script_.push_back(std::clamp(v, 0.0f, 1.0f));
}

float Random::Value() {
  if (!script_.empty()) {
    const float v = script_.front();
    script_.pop_front();
    return v;
  }
  // 24 bits onto [0, 1] with both ends reachable.
  return static_cast<float>(NextU32() >> 8) / 16777215.0f;
}

float Random::Range(float a, float b) {
  const float t = Value();
  // a + (b - a) * t rounds: at t = 1 it can miss b, and near either end it can
  // step a hair outside. Pin the ends and keep the rest inside.
  if (t <= 0.0f) return a;
  if (t >= 1.0f) return b;
  return std::clamp(a + (b - a) * t, std::min(a, b), std::max(a, b));
}

Vec2 Random::InsideUnitCircle() {
  for (;;) {
    float x = Range(-1.0f, 1.0f), y = Range(-1.0f, 1.0f);
    if (x * x + y * y <= 1.0f) return {x, y};
  }
}

}  // namespace mg
