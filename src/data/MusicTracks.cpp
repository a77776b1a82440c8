/*
 * Turns the score files lying directly in the music folder into named tracks, all or nothing: one
 * score that fails to load discards those already read.
 */
#include "data/MusicTracks.h"

#include <algorithm>
#include <filesystem>

#include "platform/Resources.h"

std::optional<std::vector<MusicTrack>> MusicTracks::Load(const std::string& assetsDir, std::string* error) {
  namespace fs = std::filesystem;
  const fs::path dir = fs::path(assetsDir) / kFolder;
  std::vector<fs::path> files;
  std::error_code ec;
  // With the error code a missing folder does not throw; the loop runs zero times and the check
  // below reports it.
  for (const auto& e : fs::directory_iterator(dir, ec))
    if (e.is_regular_file() && e.path().extension() == ".json") files.push_back(e.path());
  if (ec || files.empty()) {
    if (error) *error = mg::Resources(assetsDir).DisplayName(kFolder) + ": no music scores (*.json)";
    return std::nullopt;
  }
  // Directory iteration has no specified order, so sorting fixes the order of the tracks.
  std::sort(files.begin(), files.end());
  std::vector<MusicTrack> tracks;
  for (const fs::path& f : files) {
    std::string why;
    auto score = mg::MusicScore::Load(f.string(), &why);
    if (!score) {
      if (error) *error = why;
      return std::nullopt;
    }
    tracks.push_back({std::string(kFolder) + "/" + f.stem().string(), std::move(*score)});
  }
  return tracks;
}
