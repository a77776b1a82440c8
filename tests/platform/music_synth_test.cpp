/*
 * Follows music from score text to samples. MusicScore turns JSON into timed notes or names the
 * field that is wrong, MusicSynth renders a score into a buffer meant to loop, and MusicTracks
 * loads a folder of scores. Most tests start from one small valid score and change a copy of it,
 * so a failure points to the changed member.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <set>

#include "data/MusicTracks.h"
#include "platform/MusicScore.h"
#include "platform/MusicSynth.h"
#include "platform/Random.h"

using namespace mg;

namespace {

// Two bars of 4/4 in eighths; the lead holds its last note across the loop's seam.
Json SmallScore() {
  // Four beats of two steps make eight steps a bar; "-" holds a note, "." rests, and "|" takes no
  // step. The bass pattern has 16 steps, so one entry in its sequence fills both bars.
  return ParseJson(R"({
    "title": "Test", "tempo": 120, "beatsPerBar": 4, "stepsPerBeat": 2,
    "voices": {
      "lead": {"duty": 0.25, "envelope": {"attack": 0.01, "decay": 0.05, "sustain": 0.5, "release": 0.3},
               "patterns": {"a": "C5 - E5 . | G5 - - -", "b": "A4 . . . | . . C5 -"}, "sequence": ["a", "b"]},
      "harmony": {"patterns": {"a": "E4 - - - - - - -"}, "sequence": ["a", "a"]},
      "bass": {"patterns": {"a": "C2 - . . G2 - . . C2 - . . G2 - . ."}, "sequence": ["a"]},
      "drums": {"patterns": {"a": "k h s h k h s o"}, "sequence": ["a", "a"]}
    }})")
      .value();
}

float Peak(const std::vector<float>& s) {
  float p = 0;
  for (float x : s) p = std::max(p, std::abs(x));
  return p;
}

}  // namespace

TEST(MusicScore, ReadsNotesHoldsAndRests) {
  std::string error;
  auto score = MusicScore::FromJson(SmallScore(), &error);
  ASSERT_TRUE(score) << error;
  EXPECT_EQ(score->Bars(), 2);
  EXPECT_DOUBLE_EQ(score->Seconds(), 4.0);  // two bars of four beats at 120
  auto lead = score->Events(0);
  // Three notes in bar one and two in bar two. The last C5 is the seventh step of the second bar:
  // 8 + 6 = 14, counted from 0.
  ASSERT_EQ(lead.size(), 5u);
  EXPECT_EQ(lead[0].midi, 72);  // C5, held two steps
  EXPECT_EQ(lead[0].length, 2);
  EXPECT_EQ(lead[2].length, 4);  // G5 to the bar's end
  EXPECT_EQ(lead[4].step, 14);
  EXPECT_EQ(MusicScore::NoteNumber("A4"), 69);
  // Octave 4 starts at 60, so F#3 is 48 + 6 = 54 and Bb5 is 72 + 10 = 82.
  EXPECT_EQ(MusicScore::NoteNumber("F#3"), 54);
  EXPECT_EQ(MusicScore::NoteNumber("Bb5"), 82);
  EXPECT_FALSE(MusicScore::NoteNumber("H4"));
  // C9 would be 120 by the same sum, but is refused.
  EXPECT_FALSE(MusicScore::NoteNumber("C9"));
}

TEST(MusicScore, BrokenScoresNameTheField) {
  struct Case {
    const char* path;  // JSON pointer of the member to replace
    Json value;
    const char* error;
  };
  // Steps in messages count from 1 and include holds: in "C5 - H5" the bad note is step 3. Lengths
  // must come to whole bars, and every voice must last as long as the lead.
  const Case cases[] = {
      {"/tempo", 20, "field \"tempo\""},
      {"/tempo", "fast", "field \"tempo\""},
      {"/title", "", "field \"title\""},
      {"/beatsPerBar", 2.5, "field \"beatsPerBar\""},
      {"/voices/lead/duty", 1.0, "field \"voices.lead.duty\""},
      {"/voices/bass/duty", 0.5, "field \"voices.bass.duty\": only pulse voices"},
      {"/voices/lead/volume", -0.1, "field \"voices.lead.volume\""},
      {"/voices/lead/envelope/release", -1, "field \"voices.lead.envelope.release\""},
      {"/voices/lead/patterns/a", "C5 - E5", "field \"voices.lead.patterns.a\": 3 steps, not whole bars of 8"},
      {"/voices/lead/patterns/a", "C5 - H5 . G5 - - -", "field \"voices.lead.patterns.a\": step 3: \"H5\""},
      {"/voices/drums/patterns/a", "k h x h k h s o", "field \"voices.drums.patterns.a\": step 3: \"x\" is not a drum"},
      {"/voices/lead/sequence", Json::array({"a", "zz"}), "field \"voices.lead.sequence\": names a pattern"},
      {"/voices/harmony/sequence", Json::array({"a"}), "field \"voices.harmony.sequence\": 1 bars, the lead has 2"},
      {"/voices/choir", Json::object(), "field \"voices.choir\": unknown voice"},
      {"/loop", true, "field \"loop\": unknown member"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.error);
    Json j = SmallScore();
    // Indexing by pointer creates a member that is not there yet, which is how the unknown voice
    // and the unknown "loop" member get in.
    j[Json::json_pointer(c.path)] = c.value;
    std::string error;
    EXPECT_FALSE(MusicScore::FromJson(j, &error));
    // A match at position 0 means the message starts with the expected text; more may follow.
    EXPECT_EQ(error.rfind(c.error, 0), 0u) << error;
  }
  // Assigning a value cannot take a member away, so the missing voice is tested apart from the
  // table.
  Json noDrums = SmallScore();
  noDrums["voices"].erase("drums");
  std::string error;
  EXPECT_FALSE(MusicScore::FromJson(noDrums, &error));
  EXPECT_EQ(error, "field \"voices.drums\": missing");
}

TEST(MusicSynth, SameScoreSameSamplesWholeBarsBoundedPeak) {
  auto score = MusicScore::FromJson(SmallScore(), nullptr).value();
  // The game's generator is no part of it: drawing from one changes nothing.
  Random unrelated(99);
  std::vector<float> a = MusicSynth::Render(score);
  for (int i = 0; i < 1000; ++i) unrelated.NextU32();
  std::vector<float> b = MusicSynth::Render(score);
  EXPECT_EQ(a, b);
  // Four seconds at 44100 samples. Notes still ringing at the end must not lengthen the buffer, or
  // the loop would lose its beat.
  EXPECT_EQ(a.size(), 4u * 44100u);  // exactly two bars
  EXPECT_LE(Peak(a), MusicSynth::kPeak + 1e-6f);
  // The root of the mean square measures loudness over the whole buffer, where a peak could come
  // from a single click.
  double energy = 0;
  for (float x : a) energy += static_cast<double>(x) * x;
  EXPECT_GT(std::sqrt(energy / static_cast<double>(a.size())), 0.05);  // not silent
}

TEST(MusicSynth, LoopSeamIsNoRougherThanTheMusic) {
  auto score = MusicScore::FromJson(SmallScore(), nullptr).value();
  std::vector<float> s = MusicSynth::Render(score);
  // The largest jump between neighbouring samples is the yardstick: when looping, the last sample
  // is followed by the first, and that jump may not be larger.
  float largestStep = 0;
  for (size_t i = 1; i < s.size(); ++i) largestStep = std::max(largestStep, std::abs(s[i] - s[i - 1]));
  EXPECT_LE(std::abs(s.front() - s.back()), largestStep);
  // The lead's last note and the open hat ring past the end: their tails
  // are heard at the start, under the first notes, instead of being cut.
  Json j = SmallScore();
  // Silences every voice and then brings back the lead, whose first bar is emptied below. Sound at
  // the start can then only be the tail of its final C5, which is held up to the loop's end.
  for (const char* v : {"lead", "harmony", "bass", "drums"}) j["voices"][v]["volume"] = 0.0;
  j["voices"]["lead"]["volume"] = 0.5;
  j["voices"]["lead"]["patterns"]["a"] = ". . . . . . . .";
  auto tailOnly = MusicScore::FromJson(j, nullptr).value();
  std::vector<float> t = MusicSynth::Render(tailOnly);
  float startPeak = 0;
  // 4410 samples are 0.1 s, well inside the lead's 0.3 s release.
  for (size_t i = 0; i < 4410; ++i) startPeak = std::max(startPeak, std::abs(t[i]));
  EXPECT_GT(startPeak, 0.05f);
}

TEST(MusicSynth, SixteenBitsRoundAndClamp) {
  // Both signs scale by 32767, so -1 gives -32767 and not -32768. 0.5 gives 16383.5, which rounds
  // up to 16384.
  EXPECT_EQ(MusicSynth::ToPcm16({0.0f, 1.0f, -1.0f, 2.0f, -3.0f, 0.5f}),
            (std::vector<int16_t>{0, 32767, -32767, 32767, -32767, 16384}));
}

TEST(MusicSynth, GameTracksAreDistinctAndOfTheirLength) {
  std::string error;
  auto tracks = MusicTracks::Load(MERGELING_ASSETS_DIR, &error);
  ASSERT_TRUE(tracks) << error;
  ASSERT_EQ(tracks->size(), 4u);
  // A set drops duplicates, so four entries at the end mean that no two tracks share a title or
  // tempo.
  std::set<std::string> titles;
  std::set<float> tempos;
  for (const MusicTrack& t : *tracks) {
    SCOPED_TRACE(t.clip);
    titles.insert(t.score.title);
    tempos.insert(t.score.tempo);
    EXPECT_GE(t.score.Seconds(), 45.0);
    EXPECT_LE(t.score.Seconds(), 70.0);
  }
  EXPECT_EQ(titles.size(), 4u);
  EXPECT_EQ(tempos.size(), 4u);
}

TEST(MusicTracks, MissingOrBrokenFolderIsOneLine) {
  namespace fs = std::filesystem;
  fs::path dir = fs::temp_directory_path() / "mergeling-music-test";
  // The folder has a fixed name, so remains of an interrupted run are cleared first; removing a
  // folder that is not there is no error.
  fs::remove_all(dir);
  fs::create_directories(dir / "music");
  std::string error;
  EXPECT_FALSE(MusicTracks::Load(dir.string(), &error));
  EXPECT_EQ(error, (dir / "music").string() + ": no music scores (*.json)");
  // The temporary stream closes at the end of the statement, so the text is on disk before the
  // next load. The title is valid, which makes the missing tempo the first error.
  std::ofstream(dir / "music" / "bad.json") << "{\"title\": \"x\"}";
  EXPECT_FALSE(MusicTracks::Load(dir.string(), &error));
  EXPECT_EQ(error, (dir / "music" / "bad.json").string() + ": field \"tempo\": beats a minute, 40 to 240");
  fs::remove_all(dir);
}
