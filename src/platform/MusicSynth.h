#pragma once
// Turns a score into a looping clip of mono samples: two pulse voices, a
// triangle bass and noise drums, each note shaped by its voice's envelope.
// The clip is whole bars long; what sounds past its end (a release, a drum's
// ring) is folded back onto its start, so the loop's seam is as smooth as any
// other moment of it. The drums draw from their own fixed-seed noise
// register: the same score always gives the same samples.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/MusicScore.h"

namespace mg {

class MusicSynth {
 public:
  static constexpr int kSampleRate = 44100;
  static constexpr float kPeak = 0.8f;  // no sample beyond this

  static std::vector<float> Render(const MusicScore& score, int sampleRate = kSampleRate);
  // -1..1 to signed 16 bits, rounded and clamped.
  static std::vector<int16_t> ToPcm16(const std::vector<float>& samples);
  // A mono 16-bit PCM WAV file; false when it cannot be written.
  static bool WriteWav(const std::string& path, const std::vector<int16_t>& samples, int sampleRate);
};

}  // namespace mg
