#pragma once
// A particle effect: when it plays, and a plain description of what it emits
// for the renderer to simulate and draw. A looping effect emits until stopped;
// a burst (looping false) emits burstCount at once and ends after its duration.
//
// By default an effect plays each time its object is activated, which is how a
// pooled hit effect shows itself on every spawn, and deactivating clears it.
// Timing follows the scene's game time.
#include <string>
#include <vector>

#include "platform/GameObject.h"
#include "platform/Math.h"
#include "platform/ui/Color.h"

namespace mg {

struct ColorKey {
  float time = 0;  // fraction of a particle's life, 0..1
  Color color;
};

struct FloatKey {
  float time = 0;  // fraction of a particle's life, 0..1
  float value = 1;
};

class ParticleEffect : public Behaviour {
 public:
  static constexpr DrawKind kDrawKind = DrawKind::Particles;
  ParticleEffect() { SetDrawKind(kDrawKind); }
  float duration = 1.0f;  // seconds of one emission cycle
  bool looping = true;
  bool playOnEnable = true;
  float startLifetime = 1.0f;  // seconds a particle lives
  float startSpeed = 1.0f;     // world units per second
  float startSize = 0.1f;
  float emissionRate = 10.0f;  // particles per second while emitting
  int burstCount = 0;          // particles emitted at once when it starts
  Vec3 gravity;                // acceleration, world units per second squared
  std::vector<ColorKey> colorOverLifetime;  // ascending times; empty: white
  std::vector<FloatKey> sizeOverLifetime;   // multiplier of startSize; empty: 1
  std::string texture;

  // Starts emitting from the beginning (again, if it was playing).
  void Play();
  // Stops emitting; particles already out live on, unless `clear`.
  void Stop(bool clear = false);

  // Emitting: between Play and Stop, and for a burst until its duration.
  bool isPlaying() const;
  // Particles may still be visible: emitting, or within one lifetime of the end.
  bool isAlive() const;
  // Seconds since Play, within the current cycle of a looping effect.
  float time() const;

  // The curves at a fraction of a particle's life, interpolated linearly.
  Color ColorAt(float lifeFraction) const;
  float SizeAt(float lifeFraction) const;

  void OnEnable() override;
  void OnDisable() override { Stop(true); }

 private:
  double endTime() const;  // when emission ended or will end

  bool played_ = false;
  bool stopped_ = false;
  bool cleared_ = false;
  double playTime_ = 0;
  double stopTime_ = 0;
};

}  // namespace mg
