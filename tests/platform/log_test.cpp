/*
 * Checks where log lines go and how they are counted. The log's settings and counts are shared by
 * the whole process, so teardown puts the outputs back and tests compare counts with their value
 * beforehand. Files are written in a fresh temporary directory for each test.
 */
#include "platform/Log.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

using namespace mg;
namespace fs = std::filesystem;

namespace {

// A file that cannot be opened reads as an empty string.
std::string ReadFile(const std::string& path) {
  std::ifstream in(path);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

struct LogTest : ::testing::Test {
  std::string dir;
  std::string path;
  void SetUp() override {
    // mkdtemp overwrites the six X's in place, so this must be a writable array.
    char tmpl[] = "/tmp/mg-log-XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    dir = tmpl;
    path = dir + "/mergeling.log";
  }
  void TearDown() override {
    // Lets go of the log file before its directory is removed.
    Log::SetFile("");
    Log::SetStderr(true);
    fs::remove_all(dir);
  }
};

TEST_F(LogTest, EachDiagnosticIsOneLineOnStderrAndInTheFile) {
  { std::ofstream(path) << "error: from an earlier run\n"; }
  Log::SetFile(path);
  testing::internal::CaptureStderr();
  Log::Info("started");
  Log::Warning("slow frame");
  // Each line break character becomes one space, so the final "\r\n" leaves two.
  Log::Error("bad key \"a\nb\"\r\n");
  const std::string err = testing::internal::GetCapturedStderr();
  const std::string lines = "info: started\nwarning: slow frame\nerror: bad key \"a b\"  \n";
  EXPECT_EQ(err, lines);
  // The log still has the file open here, so every line must already have been flushed.
  EXPECT_EQ(ReadFile(path), "error: from an earlier run\n" + lines);  // appended, not replaced
  // The last line is kept without its level prefix.
  EXPECT_EQ(Log::LastLine(), "bad key \"a b\"  ");
}

TEST_F(LogTest, CountsPerLevelAndQuietStderr) {
  Log::SetStderr(false);
  // Earlier tests may have logged, so only the differences are checked.
  const int info = Log::Count(LogLevel::Info), warnings = Log::Count(LogLevel::Warning),
            errors = Log::Count(LogLevel::Error);
  testing::internal::CaptureStderr();
  Log::Error("one");
  Log::Error("two");
  Log::Info("three");
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  EXPECT_EQ(Log::Count(LogLevel::Error), errors + 2);
  EXPECT_EQ(Log::Count(LogLevel::Info), info + 1);
  EXPECT_EQ(Log::Count(LogLevel::Warning), warnings);
}

TEST_F(LogTest, SwitchingOrClosingTheFileStopsWritingToTheOldOne) {
  const std::string other = dir + "/other.log";
  Log::SetStderr(false);
  Log::SetFile(path);
  Log::Info("first");
  Log::SetFile(other);
  Log::Info("second");
  // An empty path closes the file: "third" reaches neither one.
  Log::SetFile("");
  Log::Info("third");
  EXPECT_EQ(ReadFile(path), "info: first\n");
  EXPECT_EQ(ReadFile(other), "info: second\n");
}

TEST_F(LogTest, AFileThatCannotBeOpenedIsReported) {
  // The parent directory does not exist, and opening the log does not create it.
  const std::string bad = dir + "/missing/mergeling.log";
  Log::SetStderr(false);
  const int warnings = Log::Count(LogLevel::Warning);
  Log::SetFile(bad);
  EXPECT_EQ(Log::Count(LogLevel::Warning), warnings + 1);
  EXPECT_NE(Log::LastLine().find(bad), std::string::npos);
  Log::Info("still works");
  EXPECT_EQ(Log::LastLine(), "still works");
}

}  // namespace
