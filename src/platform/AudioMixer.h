#pragma once
// Mixes one voice of mono samples into a stereo float buffer. The voice's
// gain follows its volume by at most kGainStep a sample, so a volume change
// is heard within about 6 ms at 44.1 kHz and never clicks; a voice fading
// out ends once its gain reaches 0.
#include <cstddef>
#include <vector>

namespace mg {

struct MixVoice {
  const std::vector<float>* samples = nullptr;
  size_t position = 0;
  float volume = 0;
  float gain = 0;
  bool loop = false;
  bool fadingOut = false;
};

class AudioMixer {
 public:
  static constexpr float kGainStep = 1.0f / 256.0f;

  // Adds `frames` frames of the voice to `out` (interleaved left, right) and
  // advances it. Returns false once the voice has nothing more to play: the
  // end of a clip that does not loop, or the end of a fade-out.
  static bool Mix(MixVoice& voice, float* out, int frames);
  // Keeps every sample within -1..1.
  static void Limit(float* out, int count);
};

}  // namespace mg
