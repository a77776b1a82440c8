#pragma once
// A crash switch for the soak tools: once armed, the process kills itself
// with SIGKILL just before its Nth write into a SQLite database file (not
// its log). In log (WAL) mode only a checkpoint writes there, so the kill
// lands inside a checkpoint, with part of the log copied and the log left
// behind, which is the moment a recovery must get right.
namespace mg {

class CheckpointKill {
 public:
  // Installs the switch as SQLite's default file layer: arm before any store
  // opens. `writes` counts from 1; 0 or less leaves everything as it was.
  // Returns false when SQLite refused the layer (the game then runs unarmed).
  static bool Arm(int writes);
};

}  // namespace mg
