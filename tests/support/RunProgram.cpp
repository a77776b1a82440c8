/*
 * Runs a program in a forked child with its streams tied to temporary files, and compares the
 * state of directories. RunProgram applies the limits between fork and exec, waits, reads the
 * captures and deletes them. SnapshotDir turns a file or a tree into a map of text values, and
 * DescribeDifference names the first mismatch between two such maps.
 */
#include "support/RunProgram.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

std::string TempFile(const char* tag) {
  std::string tmpl = (std::filesystem::temp_directory_path() / (std::string("mergeling-") + tag + "-XXXXXX")).string();
  // mkstemp creates the file as well as its name, so the later opens need no O_CREAT.
  int fd = mkstemp(tmpl.data());
  if (fd >= 0) close(fd);
  return tmpl;
}

}  // namespace

ProgramRun RunProgram(const std::vector<std::string>& args, const std::string& input,
                      const RunLimits& limits) {
  const std::string inPath = TempFile("in"), outPath = TempFile("out"), errPath = TempFile("err");
  std::ofstream(inPath, std::ios::binary) << input;
  std::vector<std::string> argText = args;
  std::vector<char*> argv;
  for (auto& a : argText) argv.push_back(a.data());
  argv.push_back(nullptr);
  // putenv keeps the pointer it is given, so the strings must live, writable, until the exec.
  std::vector<std::string> envText = limits.extraEnv;

  ProgramRun run;
  // fork rather than posix_spawn: the limits are set in the child only.
  pid_t pid = fork();
  if (pid == 0) {
    // Opened before the user changes: mkstemp gives access to the owner alone, so another user
    // could not open these files.
    int in = open(inPath.c_str(), O_RDONLY), out = open(outPath.c_str(), O_WRONLY | O_TRUNC),
        err = open(errPath.c_str(), O_WRONLY | O_TRUNC);
    dup2(in, 0);
    dup2(out, 1);
    dup2(err, 2);
    for (auto& e : envText) putenv(e.data());
    if (limits.fileSizeBytes >= 0) {
      // As under `ulimit -f` in a shell: whether a write past the limit kills
      // or fails with EFBIG is the program's own choice.
      signal(SIGXFSZ, SIG_DFL);
      rlimit r{static_cast<rlim_t>(limits.fileSizeBytes), static_cast<rlim_t>(limits.fileSizeBytes)};
      setrlimit(RLIMIT_FSIZE, &r);
    }
    // The group goes first, because setgid is no longer permitted once setuid has given up root.
    // _exit skips the exit handlers copied from the parent.
    if (limits.runAsUid >= 0 && (setgid(limits.runAsUid) != 0 || setuid(limits.runAsUid) != 0)) _exit(126);
    execv(argv[0], argv.data());
    _exit(127);
  }
  if (pid > 0) {
    int st = 0;
    waitpid(pid, &st, 0);
    run.status = WIFEXITED(st) ? WEXITSTATUS(st) : 128 + WTERMSIG(st);
  }
  run.out = ReadFile(outPath);
  run.err = ReadFile(errPath);
  for (const auto& p : {inPath, outPath, errPath}) std::remove(p.c_str());
  return run;
}

DirSnapshot SnapshotDir(const std::string& dir) {
  DirSnapshot snap;
  namespace fs = std::filesystem;
  std::error_code ec;
  // A single file is stored under the key "." with its time and bytes.
  if (fs::is_regular_file(dir, ec)) {
    struct stat st;
    stat(dir.c_str(), &st);
    snap["."] = std::to_string(st.st_mtim.tv_sec) + "." + std::to_string(st.st_mtim.tv_nsec) + " " + ReadFile(dir);
    return snap;
  }
  for (auto it = fs::recursive_directory_iterator(dir, ec); !ec && it != fs::recursive_directory_iterator();
       it.increment(ec)) {
    struct stat st;
    // lstat describes a link itself, not its target.
    if (lstat(it->path().c_str(), &st) != 0) continue;
    std::string rel = fs::relative(it->path(), dir).string();
    std::string stamp = std::to_string(st.st_mtim.tv_sec) + "." + std::to_string(st.st_mtim.tv_nsec);
    // Subfolders carry only their time, which still changes when a file in them is created and
    // deleted again.
    snap[rel] = S_ISREG(st.st_mode) ? stamp + " " + ReadFile(it->path()) : stamp + " (not a file)";
  }
  return snap;
}

// Losses and changes are reported before additions, each in name order.
std::string DescribeDifference(const DirSnapshot& before, const DirSnapshot& after) {
  for (const auto& [name, value] : before) {
    auto it = after.find(name);
    if (it == after.end()) return name + " disappeared";
    if (it->second != value) return name + " changed";
  }
  for (const auto& [name, value] : after)
    if (!before.count(name)) return name + " appeared";
  return "";
}
