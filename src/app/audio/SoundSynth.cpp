/*
 * Builds the game's sounds in memory as mono sample buffers. MakeAll layers tones and noise into a
 * scratch buffer, each call adding to what is already there, then passes it to Effect, which
 * levels it and wraps it as a clip. Music builds a loop in a similar way from chord and melody
 * tables, with each part wrapped round the loop's end. Nothing is kept between calls.
 */
#include "app/audio/SoundSynth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace mg {

namespace {

constexpr float kTau = 6.28318530718f;
constexpr float kRate = static_cast<float>(SoundSynth::kSampleRate);

size_t Samples(float seconds) { return static_cast<size_t>(seconds * kRate); }

// Equal temperament around note 69 at 440 Hz: 81 is an octave up at 880, 57 an octave down at 220.
float NoteHz(int midi) { return 440.0f * std::pow(2.0f, static_cast<float>(midi - 69) / 12.0f); }

// A small deterministic noise source, so the sounds are the same on every run.
struct Noise {
  // The seed must not be zero, or every value after it would be zero too. NoiseBurst makes a new
  // Noise per call, so equal arguments give equal bursts.
  uint32_t state = 0x9E3779B9u;
  float Next() {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return static_cast<float>(state) / 2147483648.0f - 1.0f;
  }
};

// A tone with a sweep from f0 to f1, an attack and an exponential decay,
// added into `out` at `start` seconds. `shape` 0 is a sine, 1 a soft square.
void Tone(std::vector<float>& out, float start, float length, float f0, float f1, float gain, float decay,
          float shape = 0, float attack = 0.004f) {
  size_t from = Samples(start), n = Samples(length);
  // Grows the buffer only if this tone ends past it, with silence; samples already there stay, so
  // tones can overlap.
  if (out.size() < from + n) out.resize(from + n, 0);
  float phase = 0;
  for (size_t i = 0; i < n; ++i) {
    float t = static_cast<float>(i) / kRate;
    float f = f0 + (f1 - f0) * (t / length);
    // Phase is summed step by step because the frequency moves. Taking the sine of kTau * f * t
    // instead would overshoot: a sweep from 300 to 900 would end near 1500.
    phase += kTau * f / kRate;
    float s = std::sin(phase);
    if (shape > 0) s = (1 - shape) * s + shape * std::tanh(3 * s);
    // A straight rise over `attack` seconds, times the decay: a decay of 60 leaves exp(-4.2),
    // about 1.5%, after 0.07 s.
    float env = std::min(1.0f, t / attack) * std::exp(-t * decay);
    float tail = std::min(1.0f, (length - t) / 0.01f);  // no click at the end
    out[from + i] += s * env * tail * gain;
  }
}

void NoiseBurst(std::vector<float>& out, float start, float length, float gain, float decay, float lowpass) {
  size_t from = Samples(start), n = Samples(length);
  if (out.size() < from + n) out.resize(from + n, 0);
  Noise noise;
  float y = 0;
  for (size_t i = 0; i < n; ++i) {
    float t = static_cast<float>(i) / kRate;
    // A one-pole low-pass: y moves this fraction of the way to each new value, so 1 passes raw
    // noise and less sounds duller.
    y += lowpass * (noise.Next() - y);
    out[from + i] += y * std::exp(-t * decay) * gain;
  }
}

// Scales the clip so its loudest sample reaches `peak`.
void Normalise(std::vector<float>& s, float peak) {
  float m = 0;
  for (float v : s) m = std::max(m, std::fabs(v));
  if (m > 0)
    for (float& v : s) v *= peak / m;
}

SoundClip Effect(std::vector<float> s) {
  Normalise(s, 0.8f);
  return {std::move(s), false};
}

// A music loop: a soft chord pad, a bass on the beat and a plucked melody,
// all periodic over the loop's length so the end meets the start.
SoundClip Music(float bpm, const std::vector<int>& chords, const std::vector<int>& melody, float pluckShape,
                float padGain) {
  // Four beats to a chord: at 100 bpm a beat is 0.6 s, so four chords last 16 beats, or 9.6 s. A
  // melody needs eight entries per chord to fill that time; a longer one wraps onto the start.
  float beat = 60.0f / bpm;
  int beats = static_cast<int>(chords.size()) * 4;
  float length = beat * static_cast<float>(beats);
  std::vector<float> s(Samples(length), 0);
  // Samples past the end land at the start, so a ringing note carries over the loop point. The
  // loop's length is the modulus, so `chords` must not be empty.
  auto wrapAdd = [&](const std::vector<float>& part, size_t at) {
    for (size_t i = 0; i < part.size(); ++i) s[(at + i) % s.size()] += part[i];
  };
  for (size_t c = 0; c < chords.size(); ++c) {
    int root = chords[c];
    float at = beat * 4 * static_cast<float>(c);
    // Root -69 gives notes 69, 72, 76 and 81; root 60 gives 60, 64, 67 and 72.
    for (int interval : {0, 4, 7, 12}) {
      // Minor chords are written as negative roots.
      int note = std::abs(root) + (interval == 4 && root < 0 ? 3 : interval);
      std::vector<float> pad;
      Tone(pad, 0, beat * 4.6f, NoteHz(note), NoteHz(note), padGain, 0.35f, 0, 0.25f);
      wrapAdd(pad, Samples(at));
    }
    for (int b = 0; b < 4; ++b) {
      std::vector<float> bass;
      Tone(bass, 0, beat * 0.9f, NoteHz(std::abs(root) - 12), NoteHz(std::abs(root) - 12), 0.35f, 4.0f, 0.3f);
      wrapAdd(bass, Samples(at + beat * static_cast<float>(b)));
    }
  }
  float step = beat / 2;  // the melody moves in eighths
  for (size_t i = 0; i < melody.size(); ++i) {
    if (melody[i] <= 0) continue;  // a rest
    std::vector<float> pluck;
    Tone(pluck, 0, step * 2.2f, NoteHz(melody[i]), NoteHz(melody[i]), 0.3f, 5.5f, pluckShape);
    Tone(pluck, 0, step * 2.2f, NoteHz(melody[i] + 12), NoteHz(melody[i] + 12), 0.08f, 8.0f);
    wrapAdd(pluck, Samples(step * static_cast<float>(i)));
  }
  Normalise(s, 0.5f);
  return {std::move(s), true};
}

}  // namespace

// These names have to match the keys MakeAll fills in; nothing ties the two together.
std::vector<std::string> SoundSynth::EffectNames() { return {"tap", "buy", "merge", "hit", "coin", "win", "lose"}; }

std::vector<std::string> SoundSynth::MusicNames() { return {"music_meadow", "music_bounce", "music_lullaby"}; }

std::map<std::string, SoundClip> SoundSynth::MakeAll() {
  std::map<std::string, SoundClip> clips;
  std::vector<float> s;

  Tone(s, 0, 0.07f, 1400, 900, 1, 60);
  clips["tap"] = Effect(std::move(s));

  // The move into Effect leaves the buffer's contents unspecified. It must be emptied first, since
  // Tone adds to whatever it finds.
  s = {};
  Tone(s, 0, 0.12f, NoteHz(76), NoteHz(76), 1, 18, 0.2f);
  Tone(s, 0.07f, 0.2f, NoteHz(83), NoteHz(83), 1, 14, 0.2f);
  clips["buy"] = Effect(std::move(s));

  s = {};
  Tone(s, 0, 0.45f, 300, 900, 0.8f, 5, 0.1f);
  for (int i = 0; i < 3; ++i)
    Tone(s, 0.12f + 0.07f * static_cast<float>(i), 0.3f, NoteHz(79 + 4 * i), NoteHz(79 + 4 * i), 0.6f, 10);
  clips["merge"] = Effect(std::move(s));

  s = {};
  NoiseBurst(s, 0, 0.16f, 1, 28, 0.35f);
  Tone(s, 0, 0.12f, 180, 70, 0.9f, 25);
  clips["hit"] = Effect(std::move(s));

  s = {};
  Tone(s, 0, 0.09f, NoteHz(88), NoteHz(88), 0.8f, 20);
  Tone(s, 0.06f, 0.35f, NoteHz(95), NoteHz(95), 1, 9);
  clips["coin"] = Effect(std::move(s));

  s = {};
  {
    const int notes[] = {72, 76, 79, 84};
    for (int i = 0; i < 4; ++i)
      Tone(s, 0.13f * static_cast<float>(i), i == 3 ? 0.9f : 0.3f, NoteHz(notes[i]), NoteHz(notes[i]), 1,
           i == 3 ? 2.5f : 8, 0.25f);
    Tone(s, 0.39f, 0.9f, NoteHz(88), NoteHz(88), 0.4f, 3);
  }
  clips["win"] = Effect(std::move(s));

  s = {};
  {
    const int notes[] = {67, 66, 65, 60};
    // The first three notes hold their pitch; the last one rings longer and sinks to 97% of its
    // own.
    for (int i = 0; i < 4; ++i)
      Tone(s, 0.22f * static_cast<float>(i), i == 3 ? 0.9f : 0.3f, NoteHz(notes[i]), NoteHz(notes[i]) * (i == 3 ? 0.97f : 1.0f),
           1, i == 3 ? 2.5f : 6, 0.4f);
  }
  clips["lose"] = Effect(std::move(s));

  // C F Am G, a walking melody of eighths (0: a rest).
  clips["music_meadow"] = Music(100, {60, 65, -69, 67},
                                {72, 0, 76, 79, 77, 76, 74, 0, 72, 74, 76, 0, 77, 76, 72, 0,
                                 76, 0, 79, 81, 79, 77, 76, 0, 74, 76, 74, 72, 71, 0, 67, 0},
                                0.15f, 0.09f);
  clips["music_bounce"] = Music(124, {65, 67, -64, -69},
                                {77, 77, 0, 81, 0, 79, 77, 0, 79, 79, 0, 83, 0, 81, 79, 0,
                                 76, 0, 79, 0, 84, 83, 81, 0, 81, 0, 77, 0, 76, 74, 72, 0},
                                0.35f, 0.07f);
  clips["music_lullaby"] = Music(76, {62, -66, -71, 67},
                                 {74, 0, 0, 78, 0, 81, 0, 0, 78, 0, 0, 76, 0, 74, 0, 0,
                                  71, 0, 0, 74, 0, 78, 0, 0, 76, 0, 74, 0, 73, 0, 0, 0},
                                 0.0f, 0.11f);
  return clips;
}

}  // namespace mg
