#pragma once
// Runs the mergeling program headless on a script, for scenario tests.
#include <string>
#include <vector>

#include "platform/Json.h"

struct GameRun {
  int status = -1;
  std::string out;
  std::string err;
  // The JSON objects printed by `dump`, in order.
  std::vector<mg::Json> Dumps() const;
};

// A fresh, empty data directory under the system's temporary folder.
std::string MakeTempDir(const std::string& tag);

// Runs `mergeling --headless --data-dir DIR --seed SEED --utc ... <extra>` with the
// script text on standard input.
GameRun RunGame(const std::string& script, const std::string& dataDir,
                const std::vector<std::string>& extraArgs = {}, unsigned seed = 1);
