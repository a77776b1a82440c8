#include "platform/AudioMixer.h"

#include <gtest/gtest.h>

#include <vector>

using namespace mg;

TEST(AudioMixer, OutputIsScaledByTheVolumeOnBothChannels) {
  const std::vector<float> clip(100, 0.5f);
  struct Case {
    float volume;
    float expected;
  } cases[] = {{1.0f, 0.5f}, {0.4f, 0.2f}, {0.0f, 0.0f}};
  for (const Case& c : cases) {
    MixVoice v{&clip, 0, c.volume, c.volume, false, false};
    std::vector<float> out(20, 0.1f);  // mixing adds to what is there
    EXPECT_TRUE(AudioMixer::Mix(v, out.data(), 10));
    for (float x : out) EXPECT_FLOAT_EQ(x, 0.1f + c.expected) << c.volume;
    EXPECT_EQ(v.position, 10u);
  }
}

TEST(AudioMixer, AVolumeChangeIsHeardWithinTenMilliseconds) {
  const std::vector<float> clip(4410, 1.0f);
  MixVoice v{&clip, 0, 0.3f, 0.3f, true, false};
  v.volume = 0.9f;  // the slider moves
  std::vector<float> out(2 * 441, 0.0f);  // 10 ms at 44.1 kHz
  AudioMixer::Mix(v, out.data(), 441);
  EXPECT_FLOAT_EQ(out.back(), 0.9f);
  // ... without a jump: no step between samples is larger than the ramp's.
  for (size_t i = 2; i < out.size(); i += 2) EXPECT_LE(out[i] - out[i - 2], AudioMixer::kGainStep + 1e-6f);
}

TEST(AudioMixer, LoopsWrapAndOtherClipsAndFadeOutsEnd) {
  const std::vector<float> clip = {0.1f, 0.2f, 0.3f};
  MixVoice loop{&clip, 0, 1, 1, true, false};
  std::vector<float> out(2 * 5, 0.0f);
  EXPECT_TRUE(AudioMixer::Mix(loop, out.data(), 5));
  EXPECT_FLOAT_EQ(out[6], 0.1f);  // the fourth frame is the first sample again
  MixVoice once{&clip, 0, 1, 1, false, false};
  std::fill(out.begin(), out.end(), 0.0f);
  EXPECT_FALSE(AudioMixer::Mix(once, out.data(), 5));
  EXPECT_FLOAT_EQ(out[8], 0.0f);  // nothing after the end
  MixVoice fading{&clip, 0, 1, 2 * AudioMixer::kGainStep, true, true};
  EXPECT_FALSE(AudioMixer::Mix(fading, out.data(), 5));
}

TEST(AudioMixer, LimitKeepsSamplesInRange) {
  std::vector<float> out = {-3.0f, -1.0f, 0.25f, 1.0f, 7.0f};
  AudioMixer::Limit(out.data(), 5);
  EXPECT_EQ(out, (std::vector<float>{-1.0f, -1.0f, 0.25f, 1.0f, 1.0f}));
}
