#pragma once
// The background music: every score in assets/music, by file name. Each
// becomes the clip "music/<file name without .json>".
#include <optional>
#include <string>
#include <vector>

#include "platform/MusicScore.h"

struct MusicTrack {
  std::string clip;
  mg::MusicScore score;
};

class MusicTracks {
 public:
  static constexpr const char* kFolder = "music";

  // Every score, sorted by file name; nothing, with one line naming the file
  // and field in `error`, when a score is broken or there is none.
  static std::optional<std::vector<MusicTrack>> Load(const std::string& assetsDir, std::string* error);
};
