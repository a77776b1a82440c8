#pragma once
// Script commands that play the game as a player would: letting time pass,
// pressing, sliding, typing and dragging, printing the state or a shot, and
// saying what the next ad does.
#include <vector>

struct ScriptCommand;

class PlayCommands {
 public:
  // These commands' rows of the command table.
  static std::vector<ScriptCommand> Commands();
};
