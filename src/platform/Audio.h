#pragma once
// The audio player: clips by name, volume, play, loop, stop.
#include <set>
#include <string>

#include "platform/MusicScore.h"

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
  // Makes `clip` a music clip rendered from `score` the first time it plays.
  // A name given before keeps its first score.
  virtual void AddMusic(const std::string& clip, const MusicScore& score) = 0;
  virtual bool HasMusic(const std::string& clip) const = 0;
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
  // Renders nothing: only the name is kept.
  void AddMusic(const std::string& clip, const MusicScore&) override { music_.insert(clip); }
  bool HasMusic(const std::string& clip) const override { return music_.count(clip) != 0; }

 private:
  std::set<std::string> music_;
  std::string clip_;
  float volume_ = 1.0f;
  bool loop_ = false;
  bool playing_ = false;
};

}  // namespace mg
