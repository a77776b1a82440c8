/*
 * Joins the commands of three sources into one table and gives them shared helpers for reading
 * arguments and wording errors. A row found by name travels inside the ScriptCall, so each error
 * quotes the usage text of the very command that ran.
 */
#include "app/ScriptCommand.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "app/PlayCommands.h"
#include "app/RosterCommands.h"
#include "app/SessionCommands.h"
#include "platform/FloatText.h"

bool ScriptCall::ToDouble(const std::string& s, double* out) {
  auto r = mg::FloatFromChars(s.data(), s.data() + s.size(), *out);
  return r.ec == std::errc() && r.ptr == s.data() + s.size() && std::isfinite(*out);
}

std::string ScriptCall::Needs(const std::string& detail) const {
  return std::string(command.name) + " needs " + command.usage + detail;
}

std::string ScriptCall::NeedsOneOf() const { return std::string(command.name) + " needs " + Choices(); }

std::string ScriptCall::Choices() const {
  std::string usage = command.usage;
  std::erase_if(usage, [](char c) { return c == '[' || c == ']'; });
  std::vector<std::string> parts;
  // Ends after the piece with no bar behind it, so even an empty usage leaves one part and
  // parts[0] exists.
  for (size_t start = 0;;) {
    const size_t bar = usage.find('|', start);
    parts.push_back(usage.substr(start, bar == std::string::npos ? bar : bar - start));
    if (bar == std::string::npos) break;
    start = bar + 1;
  }
  std::string text = parts[0];
  for (size_t i = 1; i < parts.size(); ++i) text += (i + 1 == parts.size() ? " or " : ", ") + parts[i];
  return text;
}

std::string ScriptCall::Rest(int n) const {
  size_t i = 0;
  for (int k = 0; k < n; ++k) {
    while (i < line.size() && std::isspace(static_cast<unsigned char>(line[i]))) ++i;
    while (i < line.size() && !std::isspace(static_cast<unsigned char>(line[i]))) ++i;
  }
  // Further spaces belong to the text: Rest(1) of "echo", two spaces and "hi" is " hi".
  if (i < line.size()) ++i;  // the one separating space
  return line.substr(std::min(i, line.size()));
}

const std::vector<ScriptCommand>& ScriptCommand::Table() {
  // Built on the first call and constant from then on, so the pointers Find returns stay valid.
  static const std::vector<ScriptCommand> table = [] {
    std::vector<ScriptCommand> all;
    for (const auto& rows : {PlayCommands::Commands(), SessionCommands::Commands(), RosterCommands::Commands()})
      all.insert(all.end(), rows.begin(), rows.end());
    return all;
  }();
  return table;
}

const ScriptCommand* ScriptCommand::Find(const std::string& name) {
  const auto& table = Table();
  auto it = std::find_if(table.begin(), table.end(), [&](const ScriptCommand& c) { return name == c.name; });
  return it == table.end() ? nullptr : &*it;
}
