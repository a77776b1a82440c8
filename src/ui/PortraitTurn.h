#pragma once
// Turns a flat portrait about its upright axis, as a standee on a turntable:
// its width follows the cosine of the angle, so the figure shows its front,
// narrows to an edge and shows its mirrored back.
#include "platform/GameObject.h"

class PortraitTurn : public mg::Behaviour {
 public:
  float turnsPerSecond = 0.15f;

  void OnEnable() override { angle_ = 0; }
  void Update() override;
  void OnDisable() override;
  float angle() const { return angle_; }

 private:
  float angle_ = 0;  // radians
};
