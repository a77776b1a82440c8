#pragma once
// The audio player on an SDL audio device (in the browser, on Web Audio:
// web/WebAudioOutput.cpp): one music voice (clip by name,
// volume, loop) and a few voices for short effects over it. Every clip is
// made by SoundSynth at start-up; no sound files.
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "app/audio/SoundSynth.h"
#include "platform/Audio.h"

namespace mg {

class SdlAudio final : public AudioPlayer {
 public:
  static constexpr int kEffectVoices = 8;

  // The SDL player when an audio device opens; otherwise a silent player,
  // after one info line saying why. Never fails.
  static std::unique_ptr<AudioPlayer> OpenOrSilent();
  ~SdlAudio() override;

  void SetClip(const std::string& clip) override;
  const std::string& clip() const override { return clipName_; }
  void SetVolume(float volume) override;
  float volume() const override { return volume_; }
  void SetLoop(bool loop) override;
  void Play() override;
  void Stop() override;
  bool isPlaying() const override;
  void PlayOneShot(const std::string& clip, float volume = 1.0f) override;
  void AddMusic(const std::string& clip, const MusicScore& score) override;
  bool HasMusic(const std::string& clip) const override { return scores_.count(clip) != 0; }

  // The output device pulls `bytes` of interleaved stereo floats through here.
  static void Callback(void* self, uint8_t* stream, int bytes);

 private:
  struct Voice {
    const SoundClip* clip = nullptr;
    size_t position = 0;
    float volume = 0;
    float gain = 0;         // follows volume smoothly, so changes never click
    bool loop = false;
    bool fadingOut = false;  // a stopped track, faded out before it is let go
  };

  SdlAudio() = default;
  void Mix(float* out, int frames);
  const SoundClip* Find(const std::string& name);
  void Lock() const;
  void Unlock() const;

  std::map<std::string, SoundClip> clips_;
  std::map<std::string, MusicScore> scores_;  // rendered into clips_ on first play
  std::set<std::string> warned_;
  uint32_t device_ = 0;
  std::string clipName_;
  float volume_ = 1;
  bool loop_ = false;
  bool playing_ = false;
  Voice music_, tail_;
  Voice voices_[kEffectVoices];
};

}  // namespace mg
