#pragma once
// Placeholder: the tween engine.
namespace mg {
class TweenEngine {
 public:
  void Step(float) {}
  void KillAll() {}
};
}  // namespace mg
