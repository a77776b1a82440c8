/*
 * Renders a score to float samples, then converts them to 16 bits and writes them as a WAV file.
 * Render asks the score for each voice's events and adds every note into one shared buffer,
 * wrapping past the end. Only when all voices are in does it measure the peak and scale the mix
 * down. Drums take fixed lengths and shapes of their own, while pitched notes follow the voice's
 * envelope.
 */
#include "platform/MusicSynth.h"

#include <algorithm>
#include <cmath>
#include <fstream>

namespace mg {

namespace {

constexpr double kTwoPi = 6.283185307179586;

// The level of an envelope `t` seconds into a note held for `held` seconds.
double Level(const Envelope& e, double t, double held) {
  // The level while the note is held. With the default envelope, 0.055 s in is halfway through the
  // decay: 1 - 0.4 * 0.5 = 0.8. A zero decay skips its branch and so is never a divisor.
  auto sustained = [&](double at) {
    if (at < e.attack) return e.attack > 0 ? at / e.attack : 1.0;
    at -= e.attack;
    if (at < e.decay) return 1.0 - (1.0 - e.sustain) * (at / e.decay);
    return static_cast<double>(e.sustain);
  };
  if (t < held) return sustained(t);
  const double r = t - held;
  if (r >= e.release) return 0;
  // The fall starts from the level reached when the note ended, so a note let go during its attack
  // does not jump to the sustain level.
  return sustained(held) * (1.0 - r / e.release);
}

// Twelve semitones double the frequency: 69 gives 440 Hz, 81 gives 880 Hz.
double Frequency(int midi) { return 440.0 * std::pow(2.0, (midi - 69) / 12.0); }

// A 15-bit linear feedback register: white noise, the same every time.
class NoiseRegister {
 public:
  // The XOR of the two lowest bits is fed back in at bit 14. The state must not be zero, or it
  // would stay zero and give a constant -1.
  float Next() {
    const uint16_t bit = static_cast<uint16_t>((state_ ^ (state_ >> 1)) & 1u);
    state_ = static_cast<uint16_t>((state_ >> 1) | (bit << 14));
    return (state_ & 1u) ? 1.0f : -1.0f;
  }

 private:
  uint16_t state_ = 0x5a5a & 0x7fff;
};

}  // namespace

std::vector<float> MusicSynth::Render(const MusicScore& score, int rate) {
  // Kept as a fraction: at 120 beats and 4 steps a beat it is 5512.5 samples. Each start is
  // rounded from its own step number, so rounding errors do not add up over the piece.
  const double stepSamples = score.StepSeconds() * rate;
  const auto total = static_cast<size_t>(std::llround(static_cast<double>(score.TotalSteps()) * stepSamples));
  std::vector<float> out(total, 0.0f);
  // Also keeps the modulo in `add` from dividing by zero.
  if (total == 0) return out;
  auto add = [&](size_t at, double x) { out[at % total] += static_cast<float>(x); };

  for (int v = 0; v < 4; ++v) {
    const ScoreVoice& voice = score.voices[v];
    const Envelope& env = voice.envelope;
    // One register runs through all of a voice's events, so repeated hits do not share the same
    // noise.
    NoiseRegister noise;
    for (const ScoreEvent& ev : score.Events(v)) {
      const auto start = static_cast<size_t>(std::llround(static_cast<double>(ev.step) * stepSamples));
      if (voice.wave == VoiceWave::Noise) {
        // Drums ring for their own time, whatever the grid.
        const double length = ev.midi == 0 ? 0.22 : ev.midi == 1 ? 0.18 : ev.midi == 2 ? 0.05 : 0.25;
        const auto n = static_cast<size_t>(length * rate);
        double phase = 0, smooth = 0, prev = 0;
        for (size_t i = 0; i < n; ++i) {
          const double t = static_cast<double>(i) / rate;
          const double fall = 1.0 - t / length;
          double x = 0;
          const double white = noise.Next();
          if (ev.midi == 0) {  // kick: a falling sine with a click of noise
            // The pitch drops from 155 Hz towards 45 Hz. Summing the phase sample by sample keeps
            // the wave unbroken while the frequency changes.
            phase += kTwoPi * (45.0 + 110.0 * std::exp(-t * 30.0)) / rate;
            x = std::sin(phase) * fall * fall + white * 0.15 * std::exp(-t * 200.0);
          } else if (ev.midi == 1) {  // snare: noise with a short body
            smooth += (white - smooth) * 0.5;
            phase += kTwoPi * 190.0 / rate;
            x = (smooth * 0.8 + std::sin(phase) * 0.3 * std::exp(-t * 25.0)) * fall * fall;
          } else {  // hats: the noise's quick changes only
            x = (white - prev) * 0.5 * fall * fall * fall;
            prev = white;
          }
          const double attack = std::min(1.0, static_cast<double>(i) / 40.0);  // no click at the onset
          add(start + i, x * voice.volume * attack);
        }
        continue;
      }
      const double held = static_cast<double>(ev.length) * score.StepSeconds();
      // Leaves room for the release after the held time; the extra sample makes up for the
      // truncation.
      const auto n = static_cast<size_t>((held + env.release) * rate) + 1;
      const double step = Frequency(ev.midi) / rate;
      double phase = 0, smooth = 0;
      for (size_t i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / rate;
        double x;
        if (voice.wave == VoiceWave::Pulse) {
          x = phase < voice.duty ? 1.0 : -1.0;
          smooth += (x - smooth) * 0.35;  // takes the edge off the square
          x = smooth;
        } else {
          // Phase 0 gives 1, phase 0.5 gives -1, and it climbs back to 1 at the end of the cycle.
          x = 4.0 * std::abs(phase - 0.5) - 1.0;
        }
        phase += step;
        phase -= std::floor(phase);
        add(start + i, x * Level(env, t, held) * voice.volume);
      }
    }
  }

  float peak = 0;
  for (float x : out) peak = std::max(peak, std::abs(x));
  if (peak > kPeak) {
    // One factor for the whole mix keeps the voices in balance: a peak of 1.6 halves every sample.
    // Quieter mixes are not raised.
    const float k = kPeak / peak;
    for (float& x : out) x *= k;
  }
  return out;
}

// Full scale is 32767 both ways, so -1 becomes -32767 and -32768 does not occur.
std::vector<int16_t> MusicSynth::ToPcm16(const std::vector<float>& samples) {
  std::vector<int16_t> out(samples.size());
  for (size_t i = 0; i < samples.size(); ++i)
    out[i] = static_cast<int16_t>(std::lround(std::clamp(samples[i], -1.0f, 1.0f) * 32767.0f));
  return out;
}

bool MusicSynth::WriteWav(const std::string& path, const std::vector<int16_t>& samples, int rate) {
  std::ofstream f(path, std::ios::binary);
  if (!f) return false;
  // WAV numbers go low byte first; shifting them out gives that order on any machine.
  auto u32 = [&](uint32_t v) {
    const char b[4] = {static_cast<char>(v), static_cast<char>(v >> 8), static_cast<char>(v >> 16),
                       static_cast<char>(v >> 24)};
    f.write(b, 4);
  };
  auto u16 = [&](uint16_t v) {
    const char b[2] = {static_cast<char>(v), static_cast<char>(v >> 8)};
    f.write(b, 2);
  };
  const auto data = static_cast<uint32_t>(samples.size() * 2);
  f.write("RIFF", 4);
  // The bytes after this field, less the samples: 4 for "WAVE", 24 for the format chunk and 8 for
  // the data chunk's header.
  u32(36 + data);
  f.write("WAVEfmt ", 8);
  u32(16);
  u16(1);  // PCM
  u16(1);  // mono
  u32(static_cast<uint32_t>(rate));
  // Bytes per second: one channel of two bytes a sample.
  u32(static_cast<uint32_t>(rate) * 2);
  u16(2);
  u16(16);
  f.write("data", 4);
  u32(data);
  for (int16_t s : samples) u16(static_cast<uint16_t>(s));
  return static_cast<bool>(f);
}

}  // namespace mg
