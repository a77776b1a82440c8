#pragma once
// Bobs its object up and down while active: the pointing hand of a hint.
#include "platform/GameObject.h"

class HintBob : public mg::Behaviour {
 public:
  float amplitude = 18;  // canvas units
  float period = 0.9f;   // seconds

  void OnEnable() override { time_ = 0; }
  void Update() override;

 private:
  float time_ = 0;
};
