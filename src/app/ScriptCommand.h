#pragma once
// One script command: its name, what follows the name (the usage the errors,
// README and tests all read from here) and the function that carries it out.
// Every command file contributes its rows; Table() holds them all.
#include <iosfwd>
#include <string>
#include <vector>

class GameApp;
struct ScriptCommand;

// One line being carried out: the words it split into and what it may reach.
struct ScriptCall {
  GameApp& app;
  std::ostream& out;
  const std::string& line;
  const std::vector<std::string>& w;
  const ScriptCommand& command;

  // True when the line has exactly `n` words after the command.
  bool Args(size_t n) const { return w.size() == n + 1; }
  // "<name> needs <usage><detail>".
  std::string Needs(const std::string& detail = "") const;
  // The usage's alternatives in words: "+MINUTES|-MINUTES" reads
  // "+MINUTES or -MINUTES", "a|b|c" reads "a, b or c" (brackets dropped).
  std::string Choices() const;
  // "<name> needs <choices>".
  std::string NeedsOneOf() const;
  // The text after the first `n` words of the line, as written.
  std::string Rest(int n) const;
  // `s` read whole as a finite number (the same digits on every platform).
  static bool ToDouble(const std::string& s, double* out);
};

struct ScriptCommand {
  const char* name;
  // The words after the name, as README writes them: `|` between
  // alternatives, `[...]` around what may be left out; empty when none.
  const char* usage;
  // An empty string, or why the line could not be carried out.
  std::string (*run)(const ScriptCall& call);

  // Every command there is, each name once.
  static const std::vector<ScriptCommand>& Table();
  // The command named `name`, or nullptr.
  static const ScriptCommand* Find(const std::string& name);
};
