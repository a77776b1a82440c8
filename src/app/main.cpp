#include <cstdio>

#include "app/CommandLine.h"
#include "app/GameApp.h"

int main(int argc, char** argv) {
  std::string error;
  auto options = CommandLine::Parse(argc, argv, &error);
  if (!options) {
    std::fprintf(stderr, "error: %s\n%s", error.c_str(), CommandLine::Usage());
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
  GameApp app(*options);
  return app.Run();
}
