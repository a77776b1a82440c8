/*
 * Works out an effect's state from the times of Play and Stop, compared with the scene's clock
 * whenever it is asked. Nothing is updated per frame and no particle is kept here. The two
 * lifetime curves share one keyframe sampler.
 */
#include "platform/ParticleEffect.h"

#include <cmath>
#include <limits>

#include "platform/Scene.h"

namespace mg {

namespace {

// Game time sums float steps, so an end at 1.0 s may be reached at 0.9999999 s.
constexpr double kSlack = 1e-6;

// Linear interpolation over keys in ascending time, held flat past either end.
template <class Key, class Value, class Get, class Mix>
Value Sample(const std::vector<Key>& keys, float t, Value fallback, Get get, Mix mix) {
  if (keys.empty()) return fallback;
  if (t <= keys.front().time) return get(keys.front());
  for (size_t i = 1; i < keys.size(); ++i) {
    // The first key at or past `t` closes the segment, which is why keys must ascend. Between 1 at
    // time 0 and 0 at time 1, `t` = 0.25 gives 0.75.
    if (t <= keys[i].time) {
      float span = keys[i].time - keys[i - 1].time;
      float f = span > 0 ? (t - keys[i - 1].time) / span : 1.0f;
      return mix(get(keys[i - 1]), get(keys[i]), f);
    }
  }
  return get(keys.back());
}

}  // namespace

void ParticleEffect::OnEnable() {
  if (playOnEnable) Play();
}

void ParticleEffect::Play() {
  played_ = true;
  stopped_ = false;
  cleared_ = false;
  playTime_ = scene().time();
}

void ParticleEffect::Stop(bool clear) {
  // Only a running effect records a stop time; a second Stop would otherwise move the end later
  // and keep isAlive true for longer.
  if (isPlaying()) {
    stopped_ = true;
    stopTime_ = scene().time();
  }
  if (clear) cleared_ = true;
}

double ParticleEffect::endTime() const {
  // Tested before `looping`, because a stopped loop does have an end.
  if (stopped_) return stopTime_;
  if (looping) return std::numeric_limits<double>::infinity();
  return playTime_ + duration;
}

bool ParticleEffect::isPlaying() const {
  return played_ && !cleared_ && scene().time() < endTime() - kSlack;
}

bool ParticleEffect::isAlive() const {
  return played_ && !cleared_ && scene().time() < endTime() + startLifetime - kSlack;
}

float ParticleEffect::time() const {
  if (!played_) return 0;
  // Holds still once emission has ended.
  double t = std::min(scene().time(), endTime()) - playTime_;
  // With a duration of 2, 5 seconds after Play reads as 1. A zero duration would make fmod return
  // NaN.
  if (looping && duration > 0) t = std::fmod(t, static_cast<double>(duration));
  return static_cast<float>(t);
}

Color ParticleEffect::ColorAt(float f) const {
  return Sample(colorOverLifetime, f, Color::White(), [](const ColorKey& k) { return k.color; },
                [](Color a, Color b, float t) {
                  return Color(Lerp(a.r, b.r, t), Lerp(a.g, b.g, t), Lerp(a.b, b.b, t),
                               Lerp(a.a, b.a, t));
                });
}

float ParticleEffect::SizeAt(float f) const {
  return Sample(sizeOverLifetime, f, 1.0f, [](const FloatKey& k) { return k.value; },
                [](float a, float b, float t) { return Lerp(a, b, t); });
}

}  // namespace mg
