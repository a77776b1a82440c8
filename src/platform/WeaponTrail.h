#pragma once
// The ribbon behind a swung weapon. Only its state and timing live here; the
// renderer reads them to draw the ribbon from the object's recent positions.
//
// A smooth stop keeps the ribbon and fades it out over the fade time, so the
// end of a swing does not cut it off; deactivating the object clears it at once.
// Timing follows the scene's game time, so it does not matter which frame phase
// starts or stops a trail.
#include <string>

#include "platform/GameObject.h"
#include "platform/ui/Color.h"

namespace mg {

class WeaponTrail : public Behaviour {
 public:
  static constexpr DrawKind kDrawKind = DrawKind::Trail;
  WeaponTrail() { SetDrawKind(kDrawKind); }
  enum class State { Off, Emitting, Fading };

  float length = 0.25f;  // seconds of motion the ribbon spans
  float width = 0.2f;
  Color color;
  std::string texture;

  // Starts a new ribbon (also over one that is fading).
  void Activate();
  // Stops emitting and fades the ribbon out over `fadeTime` seconds; 0 or less
  // ends it at once. A trail already fading keeps its fade.
  void StopSmoothly(float fadeTime);
  // Shown: the object active and emitting; hidden: a smooth stop over `fadeTime`.
  void Show(bool shown, float fadeTime);
  // Ends the ribbon at once.
  void Deactivate();

  State state() const;
  // How far the fade has gone: 0 while emitting, rising to 1 as it ends, 1 when off.
  float fadeFraction() const;

  void OnDisable() override { Deactivate(); }

 private:
  State state_ = State::Off;
  double fadeStart_ = 0;
  float fadeTime_ = 0;
};

}  // namespace mg
