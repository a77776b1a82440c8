#pragma once
// Where the player's files live on this machine.
#include <string>

namespace mg {

// $XDG_DATA_HOME/mergeling, else $HOME/.local/share/mergeling. A relative
// $XDG_DATA_HOME is ignored, as the XDG rules ask.
std::string DefaultDataDir();

// Creates the directory and any missing parents (mode 0700 for new ones: the
// data is the player's own). True when it exists as a directory afterwards.
bool EnsureDir(const std::string& path);

}  // namespace mg
