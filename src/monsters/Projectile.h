#pragma once
// On every pooled projectile: a flight ends with its object's life. Tweens
// keep running on inactive objects, so without this a projectile taken back
// by the pool in mid-air (by its safety timer, or a cleared board) would still
// land from where it was parked.
#include "platform/GameObject.h"

class Projectile : public mg::Behaviour {
 public:
  void OnDisable() override;
};
