/*
 * Turns a JSON score into a checked MusicScore and lays its voices out as timed events. Load reads
 * the file, and FromJson refuses the score at the first field that breaks a rule, giving a message
 * that names it. The events and step counts are worked out afresh from patterns and sequence on
 * each call, with nothing cached. They report no errors themselves, because they count on the
 * checks in FromJson: a score built by hand has to keep the same rules.
 */
#include "platform/MusicScore.h"

#include <cmath>
#include <fstream>
#include <sstream>

namespace mg {

namespace {

// Splits on whitespace, so a bar line is dropped only when it stands alone: "C4|" stays one token
// and later fails as a note.
std::vector<std::string> Steps(const std::string& line) {
  std::vector<std::string> out;
  std::istringstream in(line);
  for (std::string s; in >> s;)
    if (s != "|") out.push_back(s);
  return out;
}

bool IsDrum(const std::string& s) { return s == "k" || s == "s" || s == "h" || s == "o"; }

// Whatever is not k, s or h becomes 3, so callers must sort out "." and bad tokens first.
int DrumNumber(const std::string& s) { return s == "k" ? 0 : s == "s" ? 1 : s == "h" ? 2 : 3; }

// Both bounds are allowed. NaN would slip through the two range comparisons, hence the test for
// finiteness. On failure *out keeps its old value.
bool FiniteIn(const Json& j, double lo, double hi, double* out) {
  if (!j.is_number()) return false;
  double v = j.get<double>();
  if (!std::isfinite(v) || v < lo || v > hi) return false;
  *out = v;
  return true;
}

}  // namespace

// "Bb5" is 11 - 1 + 12 * 6 = 82. An accidental may cross the octave: "Cb4" is 59, one below C4.
// Results run from 11 ("Cb0") to 120 ("B#8").
std::optional<int> MusicScore::NoteNumber(const std::string& t) {
  // Semitones above C. A and B come out highest because the octave digit changes at C, not at A.
  static const int kBase[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
  if (t.size() < 2 || t.size() > 3 || t[0] < 'A' || t[0] > 'G') return std::nullopt;
  int n = kBase[t[0] - 'A'];
  size_t i = 1;
  if (t[i] == '#' || t[i] == 'b') {
    n += t[i] == '#' ? 1 : -1;
    ++i;
  }
  // The octave digit must be the last character, which turns away "C#" (no digit) and "C44" (one
  // too many).
  if (i + 1 != t.size() || t[i] < '0' || t[i] > '8') return std::nullopt;
  return n + 12 * (t[i] - '0' + 1);
}

// A pattern counts once for each time the sequence names it. Unknown names are skipped just as in
// Events, so the two agree on length.
int64_t MusicScore::TotalSteps() const {
  int64_t total = 0;
  for (const std::string& name : voices[0].sequence) {
    auto it = voices[0].patterns.find(name);
    if (it != voices[0].patterns.end()) total += static_cast<int64_t>(it->second.size());
  }
  return total;
}

// `v` indexes voices directly and must be 0 to 3. The step counter runs on across patterns, so a
// "-" that opens one pattern can hold a note from the pattern before. "C4 - . E4" gives a note 60
// at step 0 with length 2 and a note 64 at step 3 with length 1.
std::vector<ScoreEvent> MusicScore::Events(int v) const {
  const ScoreVoice& voice = voices[v];
  std::vector<ScoreEvent> out;
  int64_t step = 0;
  for (const std::string& name : voice.sequence) {
    auto it = voice.patterns.find(name);
    if (it == voice.patterns.end()) continue;
    for (const std::string& s : it->second) {
      if (s == "-") {
        // A hold counts only if the last note ends exactly at this step. In "C4 . -" the note
        // ended at step 1, so the "-" at step 2 stays silent.
        if (!out.empty() && voice.wave != VoiceWave::Noise && out.back().step + out.back().length == step)
          ++out.back().length;
      } else if (s != ".") {
        int number = voice.wave == VoiceWave::Noise ? DrumNumber(s) : NoteNumber(s).value_or(60);
        out.push_back({step, 1, number});
      }
      // Rests and ignored holds take up a step too, or later notes would come early.
      ++step;
    }
  }
  return out;
}

std::optional<MusicScore> MusicScore::FromJson(const Json& j, std::string* error) {
  // Gives every check a one-line exit; `error` may be null.
  auto fail = [&](const std::string& field, const std::string& why) -> std::optional<MusicScore> {
    if (error) *error = "field \"" + field + "\": " + why;
    return std::nullopt;
  };
  if (!j.is_object()) return fail("", "a score is a JSON object");
  // Refusing unknown members keeps a misspelt optional one from quietly falling back to its
  // default.
  for (auto& [key, value] : j.items())
    if (key != "title" && key != "tempo" && key != "beatsPerBar" && key != "stepsPerBeat" && key != "voices")
      return fail(key, "unknown member");
  MusicScore score;
  if (!j.contains("title") || !j["title"].is_string() || j["title"].get<std::string>().empty())
    return fail("title", "needs a name");
  score.title = j["title"].get<std::string>();
  double v = 0;
  if (!j.contains("tempo") || !FiniteIn(j["tempo"], 40, 240, &v)) return fail("tempo", "beats a minute, 40 to 240");
  score.tempo = static_cast<float>(v);
  if (j.contains("beatsPerBar")) {
    // FiniteIn alone would let 3.5 through, and the cast would cut it to 3.
    if (!j["beatsPerBar"].is_number_integer() || !FiniteIn(j["beatsPerBar"], 1, 16, &v))
      return fail("beatsPerBar", "a whole number, 1 to 16");
    score.beatsPerBar = static_cast<int>(v);
  }
  if (j.contains("stepsPerBeat")) {
    if (!j["stepsPerBeat"].is_number_integer() || !FiniteIn(j["stepsPerBeat"], 1, 8, &v))
      return fail("stepsPerBeat", "a whole number, 1 to 8");
    score.stepsPerBeat = static_cast<int>(v);
  }
  if (!j.contains("voices") || !j["voices"].is_object()) return fail("voices", "needs lead, harmony, bass and drums");
  const Json& voices = j["voices"];
  for (auto& [key, value] : voices.items()) {
    bool known = false;
    for (const char* n : kVoiceNames) known = known || key == n;
    if (!known) return fail("voices." + key, "unknown voice (lead, harmony, bass, drums)");
  }
  // Read only after both grid members are settled. Each is at least 1, so the divisions by `bar`
  // below never meet zero.
  const int bar = score.StepsPerBar();
  // Negative means no voice has been measured yet; a real total is at least one bar.
  int64_t firstTotal = -1;
  for (int i = 0; i < 4; ++i) {
    const std::string name = kVoiceNames[i];
    const std::string at = "voices." + name;
    if (!voices.contains(name) || !voices[name].is_object()) return fail(at, "missing");
    const Json& vj = voices[name];
    ScoreVoice& voice = score.voices[i];
    // The wave follows from the voice's place, not from the JSON, and must be set before the duty
    // and step checks that depend on it.
    voice.wave = i < 2 ? VoiceWave::Pulse : i == 2 ? VoiceWave::Triangle : VoiceWave::Noise;
    for (auto& [key, value] : vj.items())
      if (key != "duty" && key != "volume" && key != "envelope" && key != "patterns" && key != "sequence")
        return fail(at + "." + key, "unknown member");
    if (vj.contains("duty")) {
      if (voice.wave != VoiceWave::Pulse) return fail(at + ".duty", "only pulse voices have a duty");
      if (!FiniteIn(vj["duty"], 0.05, 0.95, &v)) return fail(at + ".duty", "0.05 to 0.95");
      voice.duty = static_cast<float>(v);
    }
    if (vj.contains("volume")) {
      if (!FiniteIn(vj["volume"], 0, 1, &v)) return fail(at + ".volume", "0 to 1");
      voice.volume = static_cast<float>(v);
    }
    if (vj.contains("envelope")) {
      const Json& e = vj["envelope"];
      if (!e.is_object()) return fail(at + ".envelope", "an object");
      // Each row ties a member name to the field it fills and its upper limit. Members left out
      // keep the Envelope defaults.
      struct Part {
        const char* name;
        float* out;
        double hi;
      } parts[] = {{"attack", &voice.envelope.attack, 2},
                   {"decay", &voice.envelope.decay, 4},
                   {"sustain", &voice.envelope.sustain, 1},
                   {"release", &voice.envelope.release, 4}};
      for (auto& [key, value] : e.items()) {
        bool known = false;
        for (const Part& p : parts) known = known || key == p.name;
        if (!known) return fail(at + ".envelope." + key, "unknown member");
      }
      for (const Part& p : parts) {
        if (!e.contains(p.name)) continue;
        if (!FiniteIn(e[p.name], 0, p.hi, &v))
          return fail(at + ".envelope." + p.name, "0 to " + std::to_string(static_cast<int>(p.hi)));
        *p.out = static_cast<float>(v);
      }
    }
    if (!vj.contains("patterns") || !vj["patterns"].is_object() || vj["patterns"].empty())
      return fail(at + ".patterns", "needs at least one pattern");
    for (auto& [pname, pj] : vj["patterns"].items()) {
      const std::string pat = at + ".patterns." + pname;
      if (!pj.is_string()) return fail(pat, "a line of steps");
      std::vector<std::string> steps = Steps(pj.get<std::string>());
      // With 16 steps to a bar, 32 steps pass and 20 fail. Zero steps would pass the remainder
      // test, so emptiness is checked apart.
      if (steps.empty() || steps.size() % static_cast<size_t>(bar) != 0)
        return fail(pat, std::to_string(steps.size()) + " steps, not whole bars of " + std::to_string(bar));
      for (size_t s = 0; s < steps.size(); ++s) {
        const std::string& st = steps[s];
        // Drum voices have no "-", since a hit cannot be held.
        bool ok = st == "." || (voice.wave == VoiceWave::Noise ? IsDrum(st) : st == "-" || NoteNumber(st));
        if (!ok) return fail(pat, "step " + std::to_string(s + 1) + ": \"" + st + "\" is not a " +
                                      (voice.wave == VoiceWave::Noise ? "drum (k, s, h, o, .)" : "note, - or ."));
      }
      voice.patterns[pname] = std::move(steps);
    }
    if (!vj.contains("sequence") || !vj["sequence"].is_array() || vj["sequence"].empty())
      return fail(at + ".sequence", "needs at least one pattern name");
    int64_t total = 0;
    for (const Json& n : vj["sequence"]) {
      // The patterns must already be read for this lookup. The string test comes first because get
      // would throw on another type.
      if (!n.is_string() || !voice.patterns.count(n.get<std::string>()))
        return fail(at + ".sequence", "names a pattern that does not exist: " + n.dump());
      voice.sequence.push_back(n.get<std::string>());
      total += static_cast<int64_t>(voice.patterns[voice.sequence.back()].size());
    }
    // The lead comes first and sets the length for the rest. Totals are whole bars, so the
    // divisions in the message are exact: 64 steps against 128 at 16 a bar reads "4 bars, the lead
    // has 8".
    if (firstTotal < 0) firstTotal = total;
    else if (total != firstTotal)
      return fail(at + ".sequence", std::to_string(total / bar) + " bars, the lead has " +
                                        std::to_string(firstTotal / bar));
  }
  return score;
}

std::optional<MusicScore> MusicScore::Load(const std::string& path, std::string* error) {
  std::ifstream in(path);
  if (!in) {
    if (error) *error = path + ": cannot be read";
    return std::nullopt;
  }
  std::stringstream ss;
  ss << in.rdbuf();
  std::string why;
  auto json = ParseJson(ss.str(), &why);
  if (!json) {
    if (error) *error = path + ": not valid JSON (" + why + ")";
    return std::nullopt;
  }
  auto score = FromJson(*json, &why);
  // Puts the path before the field message, as in: song.json: field "tempo": beats a minute, 40 to
  // 240.
  if (!score && error) *error = path + ": " + why;
  return score;
}

}  // namespace mg
