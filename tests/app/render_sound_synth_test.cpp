/*
 * Generates the full set of effects and music loops and measures the raw samples: peak level,
 * length, and the seam where a loop starts over. Clips are found through the name lists, so lists
 * and generated clips must agree.
 */
#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "app/audio/SoundSynth.h"

namespace mg {
namespace {

TEST(SoundSynthTest, MakesEveryEffectAndMusicLoopAudibleAndUnclipped) {
  auto clips = SoundSynth::MakeAll();
  std::vector<std::string> names = SoundSynth::EffectNames();
  for (const std::string& m : SoundSynth::MusicNames()) names.push_back(m);
  // Equal counts, together with the lookup of each name below, rule out a clip that no list
  // mentions, as long as the names are distinct.
  EXPECT_EQ(clips.size(), names.size());
  for (const std::string& name : names) {
    ASSERT_TRUE(clips.count(name)) << name;
    // The index operator would quietly insert an empty clip for a missing name, so the count check
    // has to come first.
    const SoundClip& c = clips[name];
    ASSERT_FALSE(c.samples.empty()) << name;
    float peak = 0;
    for (float s : c.samples) peak = std::max(peak, std::fabs(s));
    EXPECT_GT(peak, 0.3f) << name;
    EXPECT_LE(peak, 1.0f) << name;
    float seconds = static_cast<float>(c.samples.size()) / SoundSynth::kSampleRate;
    if (c.music) EXPECT_GT(seconds, 4) << name;
    else EXPECT_LT(seconds, 2) << name;
  }
}

TEST(SoundSynthTest, MusicLoopsMeetThemselvesWithoutAClick) {
  auto clips = SoundSynth::MakeAll();
  for (const std::string& name : SoundSynth::MusicNames()) {
    const std::vector<float>& s = clips[name].samples;
    // The jump from the last sample back to the first is no bigger than the
    // steps inside the clip.
    float largestStep = 0;
    for (size_t i = 1; i < s.size(); ++i) largestStep = std::max(largestStep, std::fabs(s[i] - s[i - 1]));
    EXPECT_LE(std::fabs(s.front() - s.back()), largestStep) << name;
  }
}

}  // namespace
}  // namespace mg
