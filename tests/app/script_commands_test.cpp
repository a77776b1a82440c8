// The command table is where every command's name and usage live: the
// driver looks lines up in it, its errors quote it and README lists it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <sstream>

#include "app/CommandLine.h"
#include "app/GameApp.h"
#include "app/ScriptCommand.h"
#include "app/ScriptDriver.h"
#include "platform/Log.h"
#include "support/RunGame.h"

namespace {

// Find() has to give back the address of the table's own entry, so Table() must return the same
// storage on each call, and a second entry with an equal name would also fail the lookup.
TEST(ScriptCommandTable, NamesAreUniqueAndFound) {
  std::set<std::string> names;
  for (const ScriptCommand& c : ScriptCommand::Table()) {
    EXPECT_TRUE(names.insert(c.name).second) << c.name << " is in the table twice";
    EXPECT_NE(c.run, nullptr) << c.name;
    EXPECT_EQ(ScriptCommand::Find(c.name), &c) << c.name;
  }
  // A miss gives null, and the lookup minds case: "wait" is a command, "Wait" is not.
  EXPECT_EQ(ScriptCommand::Find("fly"), nullptr);
  EXPECT_EQ(ScriptCommand::Find("Wait"), nullptr);
}

// README's "Scripts" table: the first cell of each row is one code span,
// the command's name and its usage.
std::map<std::string, std::string> ReadmeCommands(std::vector<std::string>* problems) {
  // A README that can't be opened yields an empty map, which the caller's check for an empty table
  // reports.
  std::ifstream in(std::filesystem::path(MERGELING_SOURCE_DIR) / "README.md");
  std::map<std::string, std::string> commands;
  bool inSection = false;
  for (std::string line; std::getline(in, line);) {
    // A heading of any level ends the section, so a sub-heading placed above the table's last row
    // would hide the rows after it.
    if (line.rfind("#", 0) == 0) {
      if (inSection) break;
      inSection = line == "## Scripts";
      continue;
    }
    // Only rows that open with a code span count, which passes over the table's header and its
    // dashes.
    if (!inSection || line.rfind("| `", 0) != 0) continue;
    // The cell runs from past the leading "| " to the next " | ": in "| `wait SECONDS` | ..." that
    // is found at 16, so 14 characters are taken, backticks included.
    std::string cell = line.substr(2, line.find(" | ") - 2);
    if (cell.size() < 2 || cell.back() != '`' || cell.find('`', 1) != cell.size() - 1) {
      problems->push_back("not one code span: " + cell);
      continue;
    }
    cell = cell.substr(1, cell.size() - 2);
    // A pipe inside a Markdown table cell is written \|, so it is turned back before comparing:
    // "down\|move\|up" becomes "down|move|up".
    for (size_t at; (at = cell.find("\\|")) != std::string::npos;) cell.replace(at, 2, "|");
    const size_t space = cell.find(' ');
    const std::string name = cell.substr(0, space);
    // A command without arguments has no space in its cell, and its usage in the table must then
    // be the empty string.
    const std::string usage = space == std::string::npos ? "" : cell.substr(space + 1);
    if (!commands.emplace(name, usage).second) problems->push_back(name + " is listed twice");
  }
  return commands;
}

TEST(ScriptCommandTable, ReadmeListsExactlyTheTable) {
  std::vector<std::string> problems;
  std::map<std::string, std::string> readme = ReadmeCommands(&problems);
  EXPECT_TRUE(problems.empty()) << testing::PrintToString(problems);
  ASSERT_FALSE(readme.empty()) << "no script table found in README.md";
  std::map<std::string, std::string> table;
  for (const ScriptCommand& c : ScriptCommand::Table()) table[c.name] = c.usage;
  // Whole maps are compared, so a row missing on either side fails as much as a differing usage.
  EXPECT_EQ(readme, table);
}

// One headless game, fed one bad line at a time.
class ScriptUsageErrors : public ::testing::Test {
 protected:
  // The order matters: open, load the content, then start the scene. The game is shared by the
  // whole suite, so whatever a line changes is still there for the next one.
  static void SetUpTestSuite() {
    mg::Log::SetStderr(false);
    CommandLine options;
    options.headless = true;
    options.dataDir = MakeTempDir("usage");
    options.seed = 1;
    app_ = std::make_unique<GameApp>(options);
    std::string error;
    ASSERT_TRUE(app_->Open());
    ASSERT_TRUE(app_->LoadContent(&error)) << error;
    app_->StartScene();
  }
  static void TearDownTestSuite() { app_.reset(); }

  static std::string ErrorOf(const std::string& line) {
    std::ostringstream out, err;
    std::istringstream script(line + "\n");
    EXPECT_EQ(ScriptDriver(*app_, out, err).Run(script), 2) << line;
    return err.str();
  }

  static std::unique_ptr<GameApp> app_;
};

std::unique_ptr<GameApp> ScriptUsageErrors::app_;

// Whole lines, byte for byte: scripts and tools read them.
TEST_F(ScriptUsageErrors, QuoteTheTablesUsage) {
  const std::pair<const char*, const char*> cases[] = {
      {"wait", "wait needs SECONDS (0 or more)"},
      {"frames x", "frames needs N (0 to 5184000)"},
      {"tap", "tap needs PATH"},
      {"slide HUD/_buyRangeButton", "slide needs PATH VALUE"},
      {"type", "type needs PATH TEXT"},
      {"pointer down 1", "pointer needs down|move|up X Y"},
      {"drag 1", "drag needs FROM TO (player tile ids, TO may be off)"},
      {"waitpopup NO_POPUP 1", "waitpopup needs TYPE SECONDS"},
      {"dump now", "dump takes no arguments"},
      {"ad maybe", "ad needs earn, skip, unavailable or fail"},
      {"screenshot", "screenshot needs FILE"},
      {"clock", "clock needs +MINUTES or -MINUTES"},
      {"clock 5", "clock needs +MINUTES or -MINUTES"},
      {"restart 5", "restart needs +MINUTES or -MINUTES"},
      {"crash +1 +2", "crash takes at most one argument: +MINUTES or -MINUTES"},
      {"focus", "focus needs out or in"},
      {"scroll HUD/_myCoin", "scroll needs PATH PIXELS"},
      {"desk", "desk needs TILE:FORM ..."},
      {"enemies", "enemies needs FORM@TILE[:HP,DEF,DMG] ..."},
      {"jump 3", "unknown command: jump"},
  };
  for (const auto& [line, why] : cases) EXPECT_EQ(ErrorOf(line), std::string("error: line 1: ") + why + "\n");
}

}  // namespace
