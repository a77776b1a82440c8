#pragma once
// Script commands about the session rather than the board: moving the
// device's clock (also while the game is closed), losing and regaining the
// focus, and scrolling a list.
#include <string>
#include <vector>

struct ScriptCommand;

class SessionCommands {
 public:
  // These commands' rows of the command table.
  static std::vector<ScriptCommand> Commands();

  // "+12.5" or "-30": minutes with a sign; false for anything else.
  static bool ParseSignedMinutes(const std::string& text, double* minutes);
};
