/*
 * Checks that analytics events end up as lines of JSON in a file, each with its name, typed
 * parameters and a UTC time taken from the given clock. Every test works in a temporary directory
 * of its own and reads the file back as plain lines, at times while the logger is still open, so
 * an event must reach the file within the call. The dependency check is driven by Poll, and a path
 * that cannot be opened must not disturb the caller.
 */
#include "platform/JsonlAnalytics.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/Clock.h"
#include "platform/Json.h"
#include "platform/Log.h"

using namespace mg;
namespace fs = std::filesystem;

namespace {

struct AnalyticsTest : ::testing::Test {
  std::string dir;
  std::string path;
  SteppedClock clock{0.5f, DateTime::FromCivil(2024, 3, 7, 14, 5, 9)};

  void SetUp() override {
    // mkdtemp writes the chosen name over the X's, so this must be a writable array.
    char tmpl[] = "/tmp/mg-analytics-XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    dir = tmpl;
    path = dir + "/analytics-a.jsonl";
  }
  void TearDown() override { fs::remove_all(dir); }

  std::vector<std::string> Lines() const {
    std::ifstream in(path);
    std::vector<std::string> out;
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
  }
};

TEST_F(AnalyticsTest, EachEventIsOneLineWithTypedParametersAndUtc) {
  JsonlAnalytics a(path, &clock);
  // The coin value is 2^53 + 1, which a double cannot hold; passing through one would turn it into
  // 9007199254740992.
  a.LogEvent("level_start_event", {{"level", int64_t{3}}, {"coin", int64_t{9007199254740993}}});
  // One day and one second, so both the date and the time must move.
  clock.AdvanceUtc(3600 * 24 + 1);
  a.LogEvent("rewarded_video_show", {{"source", std::string("Wheel \"x\"\nline")},
                                     {"ratio", 0.25},
                                     {"level", int64_t{-1}}});
  a.LogEvent("PlayerQuit");

  std::vector<std::string> lines = Lines();
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0],
            R"({"name":"level_start_event","params":{"level":{"type":"int","value":3},)"
            R"("coin":{"type":"int","value":9007199254740993}},"utc":"03/07/2024 14:05:09"})");
  auto second = ParseJson(lines[1]);
  ASSERT_TRUE(second);
  EXPECT_EQ((*second)["params"]["source"]["type"], "string");
  EXPECT_EQ((*second)["params"]["source"]["value"], "Wheel \"x\"\nline");
  EXPECT_EQ((*second)["params"]["ratio"]["type"], "double");
  EXPECT_EQ((*second)["params"]["ratio"]["value"], 0.25);
  EXPECT_EQ((*second)["params"]["level"]["value"], -1);
  EXPECT_EQ((*second)["utc"], "03/08/2024 14:05:10");
  EXPECT_EQ(lines[2], R"({"name":"PlayerQuit","params":{},"utc":"03/08/2024 14:05:10"})");
}

TEST_F(AnalyticsTest, EarlierEventsAreKeptAndBrokenTextStillGivesAValidLine) {
  { std::ofstream(path) << "{\"name\":\"old\"}\n"; }
  {
    JsonlAnalytics a(path, &clock);
    // Neither byte is valid UTF-8 on its own, and a strict JSON writer would refuse them. Only the
    // type is checked below, as the replacement text is left open.
    a.LogEvent("bad\xff", {{"s", std::string("\xc3")}});
  }
  std::vector<std::string> lines = Lines();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0], "{\"name\":\"old\"}");
  auto event = ParseJson(lines[1]);
  ASSERT_TRUE(event) << lines[1];
  EXPECT_EQ((*event)["params"]["s"]["type"], "string");
}

TEST_F(AnalyticsTest, DependencyCheckAnswersOnALaterPollOnly) {
  JsonlAnalytics a(path, &clock);
  std::vector<std::string> answers;
  a.CheckAndFixDependencies([&](std::string status) {
    answers.push_back(status);
    // Asked again while answering: that answer waits for the next Poll.
    if (answers.size() == 1)
      a.CheckAndFixDependencies([&](std::string s) { answers.push_back("again " + s); });
  });
  EXPECT_TRUE(answers.empty());
  a.Poll();
  EXPECT_EQ(answers, (std::vector<std::string>{"available"}));
  a.Poll();
  EXPECT_EQ(answers, (std::vector<std::string>{"available", "again available"}));
  a.Poll();
  EXPECT_EQ(answers.size(), 2u);
}

TEST_F(AnalyticsTest, UnopenableFileIsOneErrorLineAndEventsAreDropped) {
  // The parent directory does not exist, so opening fails.
  const std::string bad = dir + "/missing/analytics-b.jsonl";
  Log::SetStderr(false);
  const int errors = Log::Count(LogLevel::Error);
  JsonlAnalytics b(bad, &clock);
  b.LogEvent("level_lose_event", {{"level", int64_t{1}}});
  b.LogEvent("level_lose_event", {{"level", int64_t{2}}});
  Log::SetStderr(true);
  // One error for the constructor and both events together.
  EXPECT_EQ(Log::Count(LogLevel::Error), errors + 1);
  EXPECT_NE(Log::LastLine().find(bad), std::string::npos);
  EXPECT_FALSE(fs::exists(bad));
}

}  // namespace
