#pragma once
// Runs the mergeling program headless on a script, for scenario tests.
#include <optional>
#include <string>
#include <vector>

#include "platform/Json.h"

struct GameRun {
  int status = -1;
  std::string out;
  std::string err;
  // The JSON objects printed by `dump`, in order.
  std::vector<mg::Json> Dumps() const;
  // Standard error without its information lines (the ad network logs its notices).
  std::string Problems() const;
};

// A fresh, empty data directory under the system's temporary folder.
std::string MakeTempDir(const std::string& tag);

// Runs `mergeling --headless --data-dir DIR --seed SEED --utc ... <extra>` with the
// script text on standard input.
GameRun RunGame(const std::string& script, const std::string& dataDir,
                const std::vector<std::string>& extraArgs = {}, unsigned seed = 1);

// The same run in a window: no --headless, a fixed `--step 0.0166667` so frames are
// deterministic. `display` replaces DISPLAY for the child (an empty one removes it);
// none leaves it as it is.
GameRun RunWindowedGame(const std::string& script, const std::string& dataDir,
                        const std::vector<std::string>& extraArgs = {}, unsigned seed = 1,
                        const std::optional<std::string>& display = std::nullopt);
