#pragma once
// Script commands about the session rather than the board: moving the
// device's clock (also while the game is closed), losing and regaining the
// focus, and scrolling a list.
#include <optional>
#include <string>
#include <vector>

class GameApp;

class SessionCommands {
 public:
  // Carries out `words` when it is one of these commands: an empty string,
  // or why it failed. Nothing when the command is not one of them.
  static std::optional<std::string> Execute(GameApp& app, const std::vector<std::string>& words);

  // "+12.5" or "-30": minutes with a sign; false for anything else.
  static bool ParseSignedMinutes(const std::string& text, double* minutes);
};
