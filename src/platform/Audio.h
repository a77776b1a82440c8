#pragma once
// The audio player: clips by name, volume, play, loop, stop.
#include <string>

namespace mg {

class AudioPlayer {
 public:
  virtual ~AudioPlayer() = default;
  virtual void SetClip(const std::string& clip) = 0;
  virtual const std::string& clip() const = 0;
  virtual void SetVolume(float volume) = 0;  // 0..1
  virtual float volume() const = 0;
  virtual void SetLoop(bool loop) = 0;
  virtual void Play() = 0;
  virtual void Stop() = 0;
  virtual bool isPlaying() const = 0;
  // A short sound effect by name, on its own voice.
  virtual void PlayOneShot(const std::string& clip, float volume = 1.0f) = 0;
};

// Plays nothing but keeps the state, for headless runs and machines without sound.
class SilentAudio final : public AudioPlayer {
 public:
  void SetClip(const std::string& c) override { clip_ = c; }
  const std::string& clip() const override { return clip_; }
  void SetVolume(float v) override { volume_ = v; }
  float volume() const override { return volume_; }
  void SetLoop(bool l) override { loop_ = l; }
  void Play() override { playing_ = true; }
  void Stop() override { playing_ = false; }
  bool isPlaying() const override { return playing_; }
  void PlayOneShot(const std::string&, float) override {}

 private:
  std::string clip_;
  float volume_ = 1.0f;
  bool loop_ = false;
  bool playing_ = false;
};

}  // namespace mg
