// Renders every score of a music folder into a WAV file beside the others in
// an output folder, to listen to the tracks outside the game:
//   render_music OUTDIR [MUSICDIR]   (MUSICDIR defaults to the checkout's assets/music)
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/MusicScore.h"
#include "platform/MusicSynth.h"

int main(int argc, char** argv) {
  if (argc < 2 || argc > 3) {
    std::fprintf(stderr, "usage: render_music OUTDIR [MUSICDIR]\n");
    return 2;
  }
  namespace fs = std::filesystem;
  const fs::path out = argv[1];
  const fs::path in = argc == 3 ? fs::path(argv[2]) : fs::path(MERGELING_ASSETS_DIR) / "music";
  // With an error code, an existing folder counts as success and a failure is reported below
  // instead of thrown.
  std::error_code ec;
  fs::create_directories(out, ec);
  if (ec) {
    std::fprintf(stderr, "error: cannot create %s: %s\n", out.c_str(), ec.message().c_str());
    return 1;
  }
  std::vector<fs::path> scores;
  // If the folder cannot be opened, ec is set and the iterator is already at its end, so the loop
  // is skipped and the check below reports it.
  for (const auto& e : fs::directory_iterator(in, ec))
    if (e.path().extension() == ".json") scores.push_back(e.path());
  if (ec || scores.empty()) {
    std::fprintf(stderr, "error: no scores in %s\n", in.c_str());
    return 1;
  }
  // Directory order is unspecified; sorting makes the output order repeatable.
  std::sort(scores.begin(), scores.end());
  for (const fs::path& p : scores) {
    std::string error;
    // The first score that fails to load ends the run; WAV files already written stay.
    auto score = mg::MusicScore::Load(p.string(), &error);
    if (!score) {
      std::fprintf(stderr, "error: %s\n", error.c_str());
      return 1;
    }
    const std::vector<float> samples = mg::MusicSynth::Render(*score);
    // Largest distance from zero in the float samples, before the 16-bit conversion: 0.2 and -0.7
    // give 0.70.
    float peak = 0;
    for (float x : samples) peak = std::max(peak, std::abs(x));
    // Named after the score without its extension, so a.json becomes a.wav in the output folder.
    const fs::path wav = out / (p.stem().string() + ".wav");
    if (!mg::MusicSynth::WriteWav(wav.string(), mg::MusicSynth::ToPcm16(samples), mg::MusicSynth::kSampleRate)) {
      std::fprintf(stderr, "error: cannot write %s\n", wav.c_str());
      return 1;
    }
    std::printf("%s: \"%s\", %lld bars, %.1f s, peak %.2f\n", wav.c_str(), score->title.c_str(),
                static_cast<long long>(score->Bars()), score->Seconds(), static_cast<double>(peak));
  }
  return 0;
}
