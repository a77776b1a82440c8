// Script lines of the driver, carried out on one running headless game: a
// line either runs or stops the script with "error: line N: <why>".
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <sstream>

#include "FuzzSupport.h"
#include "app/CommandLine.h"
#include "app/GameApp.h"
#include "app/ScriptDriver.h"
#include "platform/Log.h"

namespace {

// Long waits are valid lines but only spend time: a line that asks for more
// than a few frames is left out, so an input stays a fraction of a second.
// One past the most frames a command runs (at the default step) is refused at
// once, so it stays in.
bool Quick(const std::string& line) {
  std::istringstream ss(line);
  std::string cmd, arg;
  ss >> cmd;
  if (cmd != "wait" && cmd != "frames" && cmd != "waitpopup" && cmd != "screenshot") return true;
  if (cmd == "screenshot") return false;  // would write files
  const double refused = static_cast<double>(ScriptDriver::kMaxFramesPerCommand) / (cmd == "frames" ? 1 : 60);
  while (ss >> arg) {
    char* end = nullptr;
    double v = std::strtod(arg.c_str(), &end);
    if (end != arg.c_str() && !(std::fabs(v) <= (cmd == "frames" ? 30 : 0.5)) && !(v > refused + 1)) return false;
  }
  return true;
}

GameApp& App() {
  static GameApp* app = [] {
    mg::Log::SetStderr(false);
    static std::string dir = (std::filesystem::temp_directory_path() /
                              ("mergeling-fuzz-script-" + std::to_string(getpid()))).string();
    std::filesystem::remove_all(dir);
    CommandLine options;
    options.headless = true;
    options.dataDir = dir;
    options.seed = 1;
    auto* a = new GameApp(options);
    std::string error;
    if (!a->Open() || !a->LoadContent(&error)) {
      std::fprintf(stderr, "the game does not start: %s\n", error.c_str());
      std::abort();
    }
    a->StartScene();
    std::atexit([] { std::filesystem::remove_all(dir); });
    return a;
  }();
  return *app;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  GameApp& app = App();
  std::istringstream in(fuzz::Text(data, size));
  std::string script;
  for (std::string line; std::getline(in, line);)
    if (Quick(line)) script += line + "\n";
  std::ostringstream out, err;
  ScriptDriver driver(app, out, err);
  std::istringstream lines(script);
  int status = driver.Run(lines);
  fuzz::Expect(status == 0 || status == 2, "script", "status " + std::to_string(status));
  if (status == 2) {
    fuzz::Expect(err.str().rfind("error: line ", 0) == 0, "script", "error line: " + err.str());
    fuzz::Expect(err.str().find('\n') == err.str().size() - 1, "script", "more than one line: " + err.str());
  }
  fuzz::Expect(app.scene() != nullptr, "script", "the game is not running after the script");
  return 0;
}
