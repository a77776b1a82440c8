#include "app/audio/SdlAudio.h"

#include <algorithm>

#if !MERGELING_WEB
#include <SDL.h>
#endif

#include "platform/AudioMixer.h"
#include "platform/Log.h"
#include "platform/MusicSynth.h"

namespace mg {

// The device: SDL on the desktop; the browser has its own (web/WebAudioOutput.cpp).
#if !MERGELING_WEB
std::unique_ptr<AudioPlayer> SdlAudio::OpenOrSilent() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    Log::Info(std::string("no audio device, playing silently (") + SDL_GetError() + ")");
    return std::make_unique<SilentAudio>();
  }
  std::unique_ptr<SdlAudio> audio(new SdlAudio());
  audio->clips_ = SoundSynth::MakeAll();
  SDL_AudioSpec want{}, have{};
  want.freq = SoundSynth::kSampleRate;
  want.format = AUDIO_F32SYS;
  want.channels = 2;
  want.samples = 1024;
  want.callback = [](void* self, Uint8* stream, int bytes) { Callback(self, stream, bytes); };
  want.userdata = audio.get();
  audio->device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (audio->device_ == 0) {
    Log::Info(std::string("no audio device, playing silently (") + SDL_GetError() + ")");
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return std::make_unique<SilentAudio>();
  }
  SDL_PauseAudioDevice(audio->device_, 0);
  return audio;
}

SdlAudio::~SdlAudio() {
  if (device_) SDL_CloseAudioDevice(device_);
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudio::Lock() const { SDL_LockAudioDevice(device_); }
void SdlAudio::Unlock() const { SDL_UnlockAudioDevice(device_); }
#endif

const SoundClip* SdlAudio::Find(const std::string& name) {
  auto it = clips_.find(name);
  if (it != clips_.end()) return &it->second;
  if (auto score = scores_.find(name); score != scores_.end()) {
    // Rendered here, on the game's thread; the mixer only ever sees finished clips.
    SoundClip clip;
    clip.samples = MusicSynth::Render(score->second, SoundSynth::kSampleRate);
    clip.music = true;
    return &clips_.emplace(name, std::move(clip)).first->second;
  }
  if (!name.empty() && warned_.insert(name).second) Log::Warning("unknown sound clip \"" + name + "\"");
  return nullptr;
}

void SdlAudio::AddMusic(const std::string& clip, const MusicScore& score) { scores_.emplace(clip, score); }

void SdlAudio::SetClip(const std::string& clip) {
  if (clip == clipName_) return;
  clipName_ = clip;
  Stop();
}

void SdlAudio::SetVolume(float volume) {
  volume_ = std::clamp(volume, 0.0f, 1.0f);
  Lock();
  music_.volume = volume_;
  Unlock();
}

void SdlAudio::SetLoop(bool loop) {
  loop_ = loop;
  Lock();
  music_.loop = loop;
  Unlock();
}

void SdlAudio::Play() {
  const SoundClip* clip = Find(clipName_);
  Lock();
  // A track already sounding fades out on its own voice while the new start begins.
  if (music_.clip && !music_.fadingOut) {
    tail_ = music_;
    tail_.fadingOut = true;
  }
  music_ = {clip, 0, volume_, 0, loop_, false};
  playing_ = true;
  Unlock();
}

void SdlAudio::Stop() {
  Lock();
  if (music_.clip) {
    tail_ = music_;
    tail_.fadingOut = true;
  }
  music_ = {};
  playing_ = false;
  Unlock();
}

bool SdlAudio::isPlaying() const {
  Lock();
  // A clip that does not loop stops at its end; an unknown clip "plays" silently.
  bool playing = playing_ && (!music_.clip || music_.loop || music_.position < music_.clip->samples.size());
  Unlock();
  return playing;
}

void SdlAudio::PlayOneShot(const std::string& clip, float volume) {
  const SoundClip* c = Find(clip);
  if (!c) return;
  Lock();
  // A free voice, or else the one nearest its end.
  Voice* pick = &voices_[0];
  for (Voice& v : voices_) {
    if (!v.clip) {
      pick = &v;
      break;
    }
    if (v.position > pick->position) pick = &v;
  }
  float level = std::clamp(volume, 0.0f, 1.0f);
  *pick = {c, 0, level, level, false, false};
  Unlock();
}

void SdlAudio::Callback(void* self, uint8_t* stream, int bytes) {
  static_cast<SdlAudio*>(self)->Mix(reinterpret_cast<float*>(stream), bytes / static_cast<int>(2 * sizeof(float)));
}

void SdlAudio::Mix(float* out, int frames) {
  std::fill(out, out + frames * 2, 0.0f);
  auto play = [&](Voice& v) {
    if (!v.clip) return;
    MixVoice m{&v.clip->samples, v.position, v.volume, v.gain, v.loop, v.fadingOut};
    const bool going = AudioMixer::Mix(m, out, frames);
    v.position = m.position;
    v.gain = m.gain;
    // The music voice keeps its clip at the end of a clip that does not loop
    // (it reports not playing); the others are let go.
    if (!going && (&v != &music_ || v.fadingOut)) v.clip = nullptr;
  };
  play(music_);
  play(tail_);
  for (Voice& v : voices_) play(v);
  AudioMixer::Limit(out, frames * 2);
}

}  // namespace mg
