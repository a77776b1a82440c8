#pragma once
// The background music: one track at a time, picked at random with the
// game's generator, faded out and in, at the volume the player chose. The
// chosen volume lives here and in the store under "key_MusicVolumeAmount".
#include <string>
#include <vector>

#include "platform/GameObject.h"

namespace mg {
class AudioPlayer;
class KeyValueStore;
}  // namespace mg

class SoundManager : public mg::Behaviour {
 public:
  static constexpr float kDefaultVolume = 0.3f;
  static constexpr float kFadeSeconds = 0.5f;

  mg::AudioPlayer* _myAudioSource = nullptr;     // the scene's audio player unless set
  std::vector<std::string> _bgMusicAudioClips;  // the music tracks unless set
  float _currentMusicVolume = kDefaultVolume;

  // Reads the chosen volume at once, so that a save before the first frame
  // (a new profile's) stores it rather than the default.
  void Awake() override;
  void OnDestroy() override;
  void OnApplicationFocus(bool hasFocus) override;

  void ChangeRandomSound();
  void SetMusicVolume(float volume);
  // Stores the chosen volume and flushes, unless the store already holds it.
  void SaveSoundSetting();

  // The stored volume or `fallback`; NaN reads as the default and anything
  // outside 0..1 is clamped, each with one warning.
  static float StoredVolume(const mg::KeyValueStore& store, float fallback);

 private:
  void PlayPicked(const std::string& clip);
  bool switching_ = false;  // faded out, a new track about to start
};
