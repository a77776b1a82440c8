#pragma once
// Plays the game from a script of player actions, one command a line, and
// prints the state on `dump`. Tests, benchmarks and bots drive the game so.
#include <iosfwd>
#include <string>

class GameApp;

class ScriptDriver {
 public:
  ScriptDriver(GameApp& app, std::ostream& out, std::ostream& err) : app_(app), out_(out), err_(err) {}
  // Runs every line; returns 0, or 2 after printing "error: line N: <why>".
  int Run(std::istream& script);

  // No command is anywhere near this long; a longer line is a broken file.
  static constexpr size_t kMaxLineBytes = 64 * 1024;
  // A script file is read whole, so it is bounded too: far above any played session.
  static constexpr size_t kMaxScriptBytes = 1024 * kMaxLineBytes;
  // The most frames one wait, waitpopup or frames command runs: 24 game hours
  // at 60 frames a second. A longer one is refused rather than left to hang.
  static constexpr long long kMaxFramesPerCommand = 24LL * 60 * 60 * 60;
  // The farthest a pointer, a tap point or a scroll may go, in pixels.
  static constexpr double kMaxPixels = 1e6;

  // The number of the first line longer than kMaxLineBytes, or 0 when none is.
  static int FindLongLine(const std::string& text);
  // The whole script file at `path` (a file or a named pipe, at most
  // kMaxScriptBytes), or false with one line in `error`.
  static bool ReadFile(const std::string& path, std::string* text, std::string* error);

 private:
  // Carries out one command as the table says; returns an empty string or
  // the reason it failed.
  std::string Execute(const std::string& line);

  GameApp& app_;
  std::ostream& out_;
  std::ostream& err_;
};
