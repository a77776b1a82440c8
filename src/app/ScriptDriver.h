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
  // The number of the first line longer than kMaxLineBytes, or 0 when none is.
  static int FindLongLine(const std::string& text);

 private:
  // Carries out one command; returns an empty string or the reason it failed.
  std::string Execute(const std::string& line);

  GameApp& app_;
  std::ostream& out_;
  std::ostream& err_;
};
