#include "ui/PortraitTurn.h"

#include <algorithm>
#include <cmath>

#include "platform/Scene.h"

void PortraitTurn::Update() {
  angle_ = std::fmod(angle_ + scene().deltaTime() * turnsPerSecond * 6.2831853f, 6.2831853f);
  const float c = std::cos(angle_);
  // Never quite edge-on: a zero width would drop the picture for a frame.
  transform().localScale.x = std::copysign(std::max(std::abs(c), 0.06f), c);
}

void PortraitTurn::OnDisable() { transform().localScale.x = 1; }
