/*
 * Starts the game binary as a child process on a script and returns its exit status with both
 * output streams. RunGame and RunWindowedGame extend the common arguments, the windowed one also
 * rewrites the environment, and both hand over to Spawn, which waits for the child and reads the
 * captured files back. Dumps and Problems then filter that text. The data directory must exist
 * before a run, and MakeTempDir supplies one that is removed when the test process exits.
 */
#include "support/RunGame.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

extern char** environ;

namespace {
std::string ReadAll(const std::string& path) {
  std::ifstream in(path);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}
}  // namespace

std::vector<mg::Json> GameRun::Dumps() const {
  std::vector<mg::Json> out;
  std::istringstream ss(this->out);
  // A line that starts with a brace but does not parse is left out, so the result can be shorter
  // than the number of such lines.
  for (std::string line; std::getline(ss, line);)
    if (!line.empty() && line[0] == '{')
      if (auto j = mg::ParseJson(line)) out.push_back(*j);
  return out;
}

namespace {
// The folders a test binary made, removed when it exits (a suite leaves
// hundreds per run otherwise). MERGELING_KEEP_TEST_DIRS=1 keeps them for a
// look after a failure; a forked child never removes its parent's folders.
class MadeDirs {
 public:
  void Add(const std::string& path) { paths_.push_back(path); }
  ~MadeDirs() {
    if (getpid() != owner_ || std::getenv("MERGELING_KEEP_TEST_DIRS")) return;
    for (const std::string& p : paths_) {
      std::error_code ec;  // a folder a test made read-only may stay; nothing else to do
      std::filesystem::remove_all(p, ec);
    }
  }

 private:
  // Taken when the list is first used; after a fork the child has another pid, so the comparison
  // in the destructor fails there.
  pid_t owner_ = getpid();
  std::vector<std::string> paths_;
};

MadeDirs& Made() {
  static MadeDirs dirs;
  return dirs;
}
}  // namespace

std::string MakeTempDir(const std::string& tag) {
  // mkdtemp writes the unique suffix over the six X in place, hence the writable string; a failure
  // is reported as an empty path.
  std::string tmpl = (std::filesystem::temp_directory_path() / ("mergeling-" + tag + "-XXXXXX")).string();
  char* made = mkdtemp(tmpl.data());
  if (!made) return std::string();
  Made().Add(made);
  return made;
}

namespace {
// Runs the child to its end. The script and both captures are files in dataDir, where they stay
// until the next run in the same directory overwrites them.
GameRun Spawn(const std::string& script, const std::string& dataDir, std::vector<std::string> args,
              char** env) {
  std::string scriptPath = dataDir + "/script.txt";
  std::string outPath = dataDir + "/stdout.txt";
  std::string errPath = dataDir + "/stderr.txt";
  std::ofstream(scriptPath) << script;
  args.push_back("--script");
  args.push_back(scriptPath);
  std::vector<char*> argv;
  // argv points into the strings of args, so nothing may be appended to args from here on.
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);

  posix_spawn_file_actions_t fa;
  posix_spawn_file_actions_init(&fa);
  posix_spawn_file_actions_addopen(&fa, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  posix_spawn_file_actions_addopen(&fa, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  pid_t pid = 0;
  GameRun run;
  // If this returns an error there is no child to wait for, and the status stays -1.
  if (posix_spawn(&pid, argv[0], &fa, nullptr, argv.data(), env) == 0) {
    int st = 0;
    waitpid(pid, &st, 0);
    // An exit code of 3 gives 3; a child killed by signal 11 gives 139, as a shell reports it.
    run.status = WIFEXITED(st) ? WEXITSTATUS(st) : 128 + WTERMSIG(st);
  }
  posix_spawn_file_actions_destroy(&fa);
  run.out = ReadAll(outPath);
  run.err = ReadAll(errPath);
  return run;
}

std::vector<std::string> BaseArgs(const std::string& dataDir, unsigned seed, bool headless) {
  std::vector<std::string> args = {MERGELING_BINARY};
  if (headless) args.push_back("--headless");
  args.insert(args.end(), {"--data-dir", dataDir, "--seed", std::to_string(seed), "--utc", "03/07/2026 10:00:00"});
  return args;
}
}  // namespace

GameRun RunGame(const std::string& script, const std::string& dataDir,
                const std::vector<std::string>& extraArgs, unsigned seed) {
  std::vector<std::string> args = BaseArgs(dataDir, seed, true);
  args.insert(args.end(), extraArgs.begin(), extraArgs.end());
  return Spawn(script, dataDir, args, environ);
}

GameRun RunWindowedGame(const std::string& script, const std::string& dataDir,
                        const std::vector<std::string>& extraArgs, unsigned seed,
                        const std::optional<std::string>& display) {
  std::vector<std::string> args = BaseArgs(dataDir, seed, false);
  args.push_back("--step");
  args.push_back("0.0166667");
  args.insert(args.end(), extraArgs.begin(), extraArgs.end());
  std::vector<std::string> envText;
  bool asanOptions = false;
  for (char** e = environ; *e; ++e) {
    // The inherited entry goes before the new one is added, so the child never gets two; with an
    // empty display none is added.
    if (display && std::strncmp(*e, "DISPLAY=", 8) == 0) continue;
    envText.push_back(*e);
    // The GL driver keeps memory, some from code it generates, until the process
    // ends; the headless runs check the game's own code for leaks.
    if (std::strncmp(*e, "ASAN_OPTIONS=", 13) == 0) envText.back() += ":detect_leaks=0", asanOptions = true;
  }
  if (!asanOptions) envText.push_back("ASAN_OPTIONS=detect_leaks=0");
  if (display && !display->empty()) envText.push_back("DISPLAY=" + *display);
  std::vector<char*> env;
  // Pointers are gathered only once envText is complete, since growing the vector could move the
  // strings.
  for (auto& e : envText) env.push_back(e.data());
  env.push_back(nullptr);
  return Spawn(script, dataDir, args, env.data());
}

std::string GameRun::Problems() const {
  std::string kept;
  size_t at = 0;
  while (at < err.size()) {
    size_t end = err.find('\n', at);
    end = end == std::string::npos ? err.size() : end + 1;
    // Each piece keeps its newline: of "info: a\nbad\n" the first 8 characters are dropped and
    // "bad\n" is kept.
    if (err.compare(at, 5, "info:") != 0) kept.append(err, at, end - at);
    at = end;
  }
  return kept;
}
