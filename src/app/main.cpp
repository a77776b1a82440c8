#include <csignal>
#include <cstdio>

#include "app/CommandLine.h"
#include "app/GameApp.h"
#if MERGELING_WEB
#include "app/web/PageHooks.h"
#endif

int main(int argc, char** argv) {
  // Under a file-size limit (ulimit -f) a write past it would kill the game
  // without a word; ignored, the write fails and the store reports it in one line.
  std::signal(SIGXFSZ, SIG_IGN);
  std::string error;
  auto options = CommandLine::Parse(argc, argv, &error);
  if (!options) {
    // One line: scripts and tools that start the game read the first line as the reason.
    std::fprintf(stderr, "error: %s (see --help)\n", error.c_str());
    return 2;
  }
  if (options->help) {
    std::fputs(CommandLine::Usage(), stdout);
    return 0;
  }
  if (options->version) {
    std::printf("mergeling %s\n", MERGELING_VERSION);
    return 0;
  }
#if MERGELING_WEB
  // The page goes on calling the game's frames after main returns.
  auto* app = new GameApp(*options);
  PageHooks::Attach(app);
  return app->Run();
#else
  GameApp app(*options);
  return app.Run();
#endif
}
