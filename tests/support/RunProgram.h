#pragma once
// Runs a program with exactly the arguments given (nothing added), and takes
// snapshots of directories to show that a run left them as they were.
#include <map>
#include <string>
#include <vector>

struct ProgramRun {
  int status = -1;  // exit status, or 128 + signal
  std::string out;
  std::string err;
};

struct RunLimits {
  long long fileSizeBytes = -1;  // RLIMIT_FSIZE for the child (SIGXFSZ at its default); -1: none
  int runAsUid = -1;             // drop root to this user id before the exec; -1: stay
  std::vector<std::string> extraEnv;
};

// Standard input gets `input`; standard output and error are captured in
// files outside every directory the program is told about.
ProgramRun RunProgram(const std::vector<std::string>& args, const std::string& input = "",
                      const RunLimits& limits = {});

// Every file below `dir` (relative path -> size, modification time and bytes).
using DirSnapshot = std::map<std::string, std::string>;
DirSnapshot SnapshotDir(const std::string& dir);
// The first difference between two snapshots, or empty when they are equal.
std::string DescribeDifference(const DirSnapshot& before, const DirSnapshot& after);
