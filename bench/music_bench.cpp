// Renders each music track from its score: the cost of a track's first play.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "data/MusicTracks.h"
#include "platform/MusicSynth.h"

namespace {

void BM_RenderTrack(benchmark::State& state, MusicTrack track) {
  // Keeps the length of the last render, which the counter below needs once the loop has ended.
  size_t samples = 0;
  for (auto _ : state) {
    std::vector<float> s = mg::MusicSynth::Render(track.score);
    samples = s.size();
    // Makes the buffer count as used, so the optimiser can't discard a render whose samples nobody
    // reads.
    benchmark::DoNotOptimize(s.data());
  }
  state.counters["seconds_of_music"] = static_cast<double>(samples) / mg::MusicSynth::kSampleRate;
}

}  // namespace

int main(int argc, char** argv) {
  std::string error;
  auto tracks = MusicTracks::Load(MERGELING_ASSETS_DIR, &error);
  if (!tracks) {
    std::fprintf(stderr, "error: %s\n", error.c_str());
    return 1;
  }
  // One benchmark per track, named after its clip, so registration has to wait for the loaded list
  // and come before the run.
  for (const MusicTrack& t : *tracks)
    benchmark::RegisterBenchmark(("BM_RenderTrack/" + t.clip).c_str(), BM_RenderTrack, t)
        ->Unit(benchmark::kMillisecond);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
