#pragma once
// The command line of the mergeling program.
#include <cstdint>
#include <optional>
#include <string>

struct CommandLine {
  bool headless = false;
  std::string script;         // a file, "-" for standard input, empty for none
  std::string dataDir;        // empty: the default data directory
  std::optional<uint64_t> seed;
  std::string utc;            // "MM/dd/yyyy HH:mm:ss"; empty: see GameApp
  float step = 1.0f / 60.0f;  // seconds per frame for stepped runs
  bool stepGiven = false;
  std::string assetsDir;      // empty: the built-in content folder
  bool validateAssets = false;
  bool version = false;
  bool help = false;
  int windowWidth = 540;
  int windowHeight = 960;
  bool vsync = false;
  std::string traceSaves;     // a file that gets one record per store commit; empty for none
  int killInCheckpoint = 0;   // crash tests: SIGKILL at this write into the store file; 0 for never

  // Parses argv; on a bad argument returns nothing and sets `error` to one line.
  static std::optional<CommandLine> Parse(int argc, char** argv, std::string* error);
  static const char* Usage();
};
