/*
 * Adds voices one call at a time into a shared buffer, whose sum may pass full scale until Limit
 * clamps it.
 */
#include "platform/AudioMixer.h"

#include <algorithm>

namespace mg {

bool AudioMixer::Mix(MixVoice& v, float* out, int frames) {
  if (!v.samples) return false;
  const std::vector<float>& s = *v.samples;
  for (int i = 0; i < frames; ++i) {
    if (v.position >= s.size()) {
      if (!v.loop || s.empty()) return false;
      v.position = 0;
    }
    const float target = v.fadingOut ? 0 : v.volume;
    // Going from gain 0 to volume 1 takes 256 samples, and v.gain carries the ramp over into the
    // next buffer.
    v.gain += std::clamp(target - v.gain, -kGainStep, kGainStep);
    if (v.fadingOut && v.gain <= 0) return false;
    const float x = s[v.position++] * v.gain;
    out[2 * i] += x;
    out[2 * i + 1] += x;
  }
  return true;
}

void AudioMixer::Limit(float* out, int count) {
  for (int i = 0; i < count; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

}  // namespace mg
