#pragma once
// A piece of looping music as data: a tempo, a step grid and four voices
// (two pulse voices, a triangle bass, noise drums), each a sequence of named
// patterns. A pattern is a line of steps separated by spaces: a note ("C4",
// "F#3", "Bb5") starts a note, "-" holds the one before, "." is a rest;
// drum steps are "k" (kick), "s" (snare), "h" (closed hat), "o" (open hat) or
// ".". "|" marks a bar line and takes no step. Every pattern is whole bars
// long and every voice plays the same number of bars, so the piece loops on a
// bar line.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/Json.h"

namespace mg {

struct Envelope {
  float attack = 0.005f;   // seconds to full level
  float decay = 0.1f;      // seconds from full to the sustain level
  float sustain = 0.6f;    // 0..1 of full, while the note is held
  float release = 0.08f;   // seconds to silence after the note ends
};

enum class VoiceWave { Pulse, Triangle, Noise };

struct ScoreVoice {
  VoiceWave wave = VoiceWave::Pulse;
  float duty = 0.5f;       // pulse voices: the high part of a cycle, 0..1 exclusive
  float volume = 0.3f;     // 0..1
  Envelope envelope;
  std::map<std::string, std::vector<std::string>> patterns;  // the steps of each pattern
  std::vector<std::string> sequence;                         // pattern names in playing order
};

// One sounding note or drum hit, on the step grid.
struct ScoreEvent {
  int64_t step = 0;
  int64_t length = 1;  // steps the note is held
  int midi = 0;        // note number (69 = A4); drums: 0 kick, 1 snare, 2 hat, 3 open hat
};

struct MusicScore {
  static constexpr const char* kVoiceNames[4] = {"lead", "harmony", "bass", "drums"};

  std::string title;
  float tempo = 120;       // beats a minute
  int beatsPerBar = 4;
  int stepsPerBeat = 4;
  ScoreVoice voices[4];    // in the order of kVoiceNames

  // Reads and checks a score; nothing, with `error` naming the field, when it is wrong.
  static std::optional<MusicScore> FromJson(const Json& json, std::string* error);
  static std::optional<MusicScore> Load(const std::string& path, std::string* error);

  int StepsPerBar() const { return beatsPerBar * stepsPerBeat; }
  int64_t TotalSteps() const;  // of the lead voice; every voice has as many
  int64_t Bars() const { return TotalSteps() / StepsPerBar(); }
  double StepSeconds() const { return 60.0 / (tempo * stepsPerBeat); }
  double Seconds() const { return static_cast<double>(TotalSteps()) * StepSeconds(); }
  // The notes of one voice over the whole piece.
  std::vector<ScoreEvent> Events(int voice) const;

  // "C4" -> 60; nothing for a text that is no note.
  static std::optional<int> NoteNumber(const std::string& text);
};

}  // namespace mg
