/*
 * Plays the background music through one audio player and keeps the chosen volume in step with the
 * store. Awake collects the tracks and sets the volume, ChangeRandomSound fades out, swaps the
 * track and fades in again, and SetMusicVolume may cut into either fade. Both fades are tweens on
 * this object's handle, so completing or killing by that handle reaches whichever one is running.
 * _currentMusicVolume is the level a fade-in returns to and the value that is saved; the player's
 * own volume differs from it during a fade.
 */
#include "ui/SoundManager.h"

#include <algorithm>
#include <cmath>

#include "data/MusicTracks.h"
#include "data/PlayerManager.h"
#include "data/StringConstant.h"
#include "platform/Audio.h"
#include "platform/KeyValueStore.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/Scene.h"
#include "platform/Tween.h"

float SoundManager::StoredVolume(const mg::KeyValueStore& store, float fallback) {
  const char* key = StringConstant::key_MusicVolumeAmount;
  if (!store.HasKey(key)) return fallback;
  const float v = store.GetFloat(key, fallback);
  // NaN has to be caught before the range test: both comparisons there are false for it, so it
  // would pass as a valid volume.
  if (std::isnan(v)) {
    mg::Log::Warning(std::string(key) + ": not a number; the music plays at " + std::to_string(kDefaultVolume));
    return kDefaultVolume;
  }
  if (v < 0 || v > 1) {
    const float c = std::clamp(v, 0.0f, 1.0f);
    mg::Log::Warning(std::string(key) + ": " + std::to_string(v) + " is outside 0..1; taken as " + std::to_string(c));
    return c;
  }
  return v;
}

void SoundManager::Awake() {
  mg::Services& s = mg::Svc();
  if (!_myAudioSource) _myAudioSource = s.audio;
  if (_bgMusicAudioClips.empty()) {
    std::string error;
    if (auto tracks = MusicTracks::Load(s.assetsDir, &error)) {
      for (const MusicTrack& t : *tracks) {
        // The audio player outlives the scene, so a later scene can find the tracks already added;
        // the name is still listed here for the random pick.
        if (_myAudioSource && !_myAudioSource->HasMusic(t.clip)) _myAudioSource->AddMusic(t.clip, t.score);
        _bgMusicAudioClips.push_back(t.clip);
      }
    } else {
      mg::Log::Error(error);
    }
  }
  _currentMusicVolume = s.store ? StoredVolume(*s.store, kDefaultVolume) : kDefaultVolume;
  if (_myAudioSource) {
    _myAudioSource->SetLoop(true);
    _myAudioSource->SetVolume(_currentMusicVolume);
  }
  if (PlayerManager* pm = PlayerManager::Instance)
    pm->OnSaved.AddListener(this, "SaveSoundSetting", [this] { SaveSoundSetting(); });
}

void SoundManager::OnDestroy() {
  if (PlayerManager* pm = PlayerManager::Instance) pm->OnSaved.RemoveListener(this, "SaveSoundSetting");
  // The player outlives the scene; a scene that is gone plays no music.
  if (_myAudioSource) _myAudioSource->Stop();
}

void SoundManager::OnApplicationFocus(bool hasFocus) {
  if (!hasFocus) SaveSoundSetting();
}

void SoundManager::ChangeRandomSound() {
  if (!_myAudioSource) return;
  mg::DOTween::Complete(gameObject->handle());
  if (_bgMusicAudioClips.empty()) {
    mg::Log::Error("music: no tracks to play; the game stays silent");
    _myAudioSource->Stop();
    return;
  }
  mg::AudioPlayer* player = _myAudioSource;
  // Stays true from here until PlayPicked, so only during the fade-out. SetMusicVolume reads it to
  // tell whether a new track is still owed.
  switching_ = true;
  mg::DOTween::To(
      gameObject->handle(), [player] { return player->volume(); }, [player](float v) { player->SetVolume(v); }, 0.0f,
      kFadeSeconds)
      .OnComplete([this] {
        mg::Random* random = mg::Svc().random;
        // With 3 tracks the index stays within 0..2. Without a generator the first track plays,
        // and the pick may repeat the track that just ended.
        const int n = static_cast<int>(_bgMusicAudioClips.size());
        const int pick = random ? random->Range(0, n) : 0;
        PlayPicked(_bgMusicAudioClips[static_cast<size_t>(std::clamp(pick, 0, n - 1))]);
        mg::AudioPlayer* p = _myAudioSource;
        mg::DOTween::To(
            gameObject->handle(), [p] { return p->volume(); }, [p](float v) { p->SetVolume(v); }, _currentMusicVolume,
            kFadeSeconds);
      });
}

void SoundManager::PlayPicked(const std::string& clip) {
  switching_ = false;
  _myAudioSource->SetClip(clip);
  _myAudioSource->Play();
}

void SoundManager::SetMusicVolume(float volume) {
  if (std::isnan(volume)) volume = kDefaultVolume;
  volume = std::clamp(volume, 0.0f, 1.0f);
  _currentMusicVolume = volume;
  if (!_myAudioSource) return;
  // A fade still running would undo the player's choice when it ends; a
  // track change halfway through its fade-out starts the new track now.
  const bool wasSwitching = switching_;
  // Killing the fade-out also drops its completion step, which would have picked and started the
  // next track. That is why the pick is repeated below when a switch was under way.
  mg::DOTween::Kill(gameObject->handle());
  if (wasSwitching && !_bgMusicAudioClips.empty()) {
    mg::Random* random = mg::Svc().random;
    const int n = static_cast<int>(_bgMusicAudioClips.size());
    PlayPicked(_bgMusicAudioClips[static_cast<size_t>(std::clamp(random ? random->Range(0, n) : 0, 0, n - 1))]);
  }
  // Set directly, with no fade, so the player hears the new level while choosing it.
  _myAudioSource->SetVolume(volume);
}

void SoundManager::SaveSoundSetting() {
  mg::KeyValueStore* store = mg::Svc().store;
  if (!store) return;
  const char* key = StringConstant::key_MusicVolumeAmount;
  // Called at every profile save (every paying hit of a battle): an unchanged
  // value costs no write and no flush.
  if (store->HasKey(key) && store->GetFloat(key, -1.0f) == _currentMusicVolume) return;
  store->SetFloat(key, _currentMusicVolume);
  store->Flush();
}
