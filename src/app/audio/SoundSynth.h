#pragma once
// The game's sounds, made by code at start-up: short effects (tap, buy,
// merge, hit, coin, win, lose) and a few gentle music loops. Mono floats in
// -1..1 at kSampleRate.
#include <map>
#include <string>
#include <vector>

namespace mg {

struct SoundClip {
  std::vector<float> samples;
  bool music = false;  // made to loop seamlessly
};

class SoundSynth {
 public:
  static constexpr int kSampleRate = 44100;

  // Every clip by name: the effects and the music loops ("music_meadow",
  // "music_bounce", "music_lullaby").
  static std::map<std::string, SoundClip> MakeAll();
  static std::vector<std::string> EffectNames();
  static std::vector<std::string> MusicNames();
};

}  // namespace mg
