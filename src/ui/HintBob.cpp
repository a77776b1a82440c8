/*
 * Sets local y from a sine of accumulated time; a non-positive period holds zero.
 */
#include "ui/HintBob.h"

#include <cmath>

#include "platform/Scene.h"

void HintBob::Update() {
  time_ += scene().deltaTime();
  const float phase = period > 0 ? time_ / period : 0;
  transform().localPosition.y = amplitude * std::sin(phase * 6.2831853f);
}
