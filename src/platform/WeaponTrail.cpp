/*
 * Keeps a trail's state as a stored value plus the start and length of its fade, with no update
 * per frame. Whether a fade has ended is worked out from scene time on each query, so state_ can
 * still hold Fading while state() reports Off.
 */
#include "platform/WeaponTrail.h"

#include "platform/Scene.h"

namespace mg {

void WeaponTrail::Activate() { state_ = State::Emitting; }

void WeaponTrail::Show(bool shown, float fadeTime) {
  if (!shown) {
    StopSmoothly(fadeTime);
    return;
  }
  gameObject->SetActive(true);
  Activate();
}

void WeaponTrail::StopSmoothly(float fadeTime) {
  if (state() != State::Emitting) return;
  // Past this check the fade time is above zero, which the division in fadeFraction needs.
  if (fadeTime <= 0) {
    state_ = State::Off;
    return;
  }
  state_ = State::Fading;
  fadeStart_ = scene().time();
  fadeTime_ = fadeTime;
}

void WeaponTrail::Deactivate() { state_ = State::Off; }

WeaponTrail::State WeaponTrail::state() const {
  if (state_ == State::Fading && fadeFraction() >= 1.0f) return State::Off;
  return state_;
}

float WeaponTrail::fadeFraction() const {
  switch (state_) {
    case State::Emitting: return 0.0f;
    case State::Off: return 1.0f;
    case State::Fading: break;
  }
  // A little slack so a fade of 0.2 s ends after 12 steps of 1/60 s despite rounding.
  double done = (scene().time() - fadeStart_) / fadeTime_;
  return done >= 1.0 - 1e-6 ? 1.0f : static_cast<float>(done);
}

}  // namespace mg
