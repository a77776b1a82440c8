/*
 * Checks which addresses may be opened and how an accepted one reaches the system's opener. The
 * first tests call the address check directly and through the recording opener. The rest start a
 * real child process, with a fake xdg-open put first on PATH that writes its arguments to a file
 * for the test to read back. PATH belongs to the whole process, so the fixture changes it before
 * each of those tests and restores it afterwards.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/Log.h"
#include "platform/ProcessUrlOpener.h"
#include "platform/UrlOpener.h"

using namespace mg;

TEST(UrlOpener, AcceptsOnlyAbsoluteWebAddressesWithAHost) {
  struct Case {
    std::string url;
    bool ok;
  };
  const Case cases[] = {
      {"https://mergeling.example/", true},
      {"http://mergeling.example", true},
      {"HTTPS://Mergeling.Example/privacy?x=1#top", true},
      {"https://user@mergeling.example:8443/a", true},
      {"https://[::1]:8080/", true},
      {"https://mergeling.example/a;b$(rm${IFS}-rf${IFS}~)'\"", true},  // odd but inert: one argument
      {"", false},
      {"mergeling.example", false},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"ftp://mergeling.example/", false},
      {"https://", false},
      {"https:///path", false},
      {"https://user@/path", false},
      {"https://:443/", false},
      {"https://host:/", false},
      {"https://host:8x/", false},
      {"https://[::1/", false},
      {"https://host/a b", false},
      {"https://host/a\tb", false},
      {"https://host/\n", false},
      {std::string("https://host/\x7f"), false},
      {std::string("https://host/\xc2\xa0"), false},  // a no-break space
      {"-https://host/", false},                         // would read as an option
      {"https://h/" + std::string(UrlOpener::kMaxLength - 10, 'a'), true},
      {"https://h/" + std::string(UrlOpener::kMaxLength - 9, 'a'), false},
  };
  for (const Case& c : cases) {
    // Cut to 60 characters so that the rows at the length limit don't flood a failure message.
    SCOPED_TRACE(c.url.substr(0, 60));
    // An empty refusal means accepted; otherwise the text gives the reason, printed here if the
    // row fails.
    EXPECT_EQ(UrlOpener::Refusal(c.url).empty(), c.ok) << UrlOpener::Refusal(c.url);
  }
}

TEST(UrlOpener, RefusedAddressLogsOneLineAndIsNotRecorded) {
  Log::SetStderr(false);
  // The count is shared by the whole process and earlier tests may have logged errors, so only the
  // difference is compared.
  const int errorsBefore = Log::Count(LogLevel::Error);
  RecordingUrlOpener opener;
  opener.Open("file:///etc/passwd");
  EXPECT_EQ(Log::LastLine(), "refused to open address: not an http:// or https:// address");
  opener.Open("https://mergeling.example/store");
  EXPECT_EQ(Log::Count(LogLevel::Error), errorsBefore + 1);
  EXPECT_EQ(opener.opened(), std::vector<std::string>{"https://mergeling.example/store"});
}

// A stand-in for xdg-open first on PATH: it writes each argument it gets on
// a line of its own into a file.
class FakeOpener : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test processes running side by side out of each other's directory.
    dir_ = std::filesystem::temp_directory_path() / ("mergeling-opener-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir_);
    record_ = dir_ / "argv.txt";
    std::ofstream script(dir_ / "xdg-open");
    // The script writes to a .tmp name and then renames it. Recorded() waits only for the final
    // name to exist, so it can't read a half-written record.
    script << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > '" << record_.string()
           << ".tmp'\nmv '" << record_.string() << ".tmp' '" << record_.string() << "'\n";
    // Closed before use: the text must be flushed, and Linux refuses to execute a file that is
    // still open for writing.
    script.close();
    // A file made by ofstream has no execute permission, and without it the PATH search would pass
    // over the fake.
    std::filesystem::permissions(dir_ / "xdg-open", std::filesystem::perms::owner_all);
    if (const char* p = std::getenv("PATH")) oldPath_ = p;
    // The old PATH stays behind the new directory because the script itself needs to find mv.
    setenv("PATH", (dir_.string() + ":" + oldPath_).c_str(), 1);
  }
  void TearDown() override {
    setenv("PATH", oldPath_.c_str(), 1);
    std::filesystem::remove_all(dir_);
  }
  // The lines the fake wrote, once it has finished (empty after 5 s).
  std::vector<std::string> Recorded() {
    for (int i = 0; i < 500 && !std::filesystem::exists(record_); ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    std::ifstream in(record_);
    std::vector<std::string> lines;
    for (std::string l; std::getline(in, l);) lines.push_back(l);
    return lines;
  }

  std::filesystem::path dir_, record_;
  std::string oldPath_;
};

TEST_F(FakeOpener, AddressReachesTheOpenerAsItsOnlyArgument) {
  ProcessUrlOpener opener;
  // Each special character here would make a shell split the text, substitute something or run a
  // command. The fake writes one line per argument, so a single matching line shows that the
  // address arrived whole and alone.
  const std::string tricky = "https://mergeling.example/a;echo$(touch${IFS}pwned)'\"&|`id`";
  opener.Open(tricky);
  EXPECT_EQ(Recorded(), std::vector<std::string>{tricky});
  // No shell ran the text: nothing was created beside the record.
  EXPECT_FALSE(std::filesystem::exists("pwned"));
  EXPECT_FALSE(std::filesystem::exists(dir_ / "pwned"));
  // The child is waited for.
  for (int i = 0; i < 500 && ProcessUrlOpener::Unreaped() > 0; ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  // Polled rather than checked at once: the record appears when mv finishes, which can be just
  // before the script itself has exited.
  EXPECT_EQ(ProcessUrlOpener::Unreaped(), 0);
}

TEST_F(FakeOpener, RefusedAddressStartsNothing) {
  ProcessUrlOpener opener;
  Log::SetStderr(false);
  opener.Open("file:///etc/passwd");
  // Gives a child started by mistake time to write its record; checking straight away would pass
  // even if one were running.
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  EXPECT_FALSE(std::filesystem::exists(record_));
  EXPECT_TRUE(opener.opened().empty());
}
