// The store under stress: a data directory the game may not write, a disk
// that fills up, and the trace of commits the kill tests check against.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "platform/Json.h"
#include "support/RunGame.h"
#include "support/RunProgram.h"

namespace {

const char* kPlay =
    "wait 0.5\ntap HUD/devPanelToggle\ntap HUD/devCheatGold\ntap HUD/devPanelToggle\nwait 1.5\n"
    "tap HUD/_buyRangeButton\ntap HUD/_buyRangeButton\ndrag 0 1\nwait 1\n";
const char* kMorePlay =
    "wait 2\ntap HUD/_buyRangeButton\ntap HUD/_buyMeleeButton\ntap HUD/_buyMeleeButton\n"
    "tap HUD/_buyRangeButton\ndrag 2 3\nwait 1\ndump\n";

std::vector<std::string> Game(const std::string& dir, std::vector<std::string> extra = {}) {
  std::vector<std::string> args = {MERGELING_BINARY, "--headless", "--data-dir", dir, "--seed", "4",
                                   "--utc", "03/07/2026 10:00:00", "--script", "-"};
  args.insert(args.end(), extra.begin(), extra.end());
  return args;
}

std::string PlayedDir(const char* tag) {
  std::string dir = MakeTempDir(tag);
  ProgramRun run = RunProgram(Game(dir), kPlay);
  EXPECT_EQ(run.status, 0) << run.err;
  return dir;
}

mg::Json LastDump(const std::string& out) {
  std::istringstream ss(out);
  mg::Json last;
  for (std::string line; std::getline(ss, line);)
    if (!line.empty() && line[0] == '{') last = *mg::ParseJson(line);
  return last;
}

// Lines other than information (the ad network's notices are logged as they come).
int Lines(const std::string& text) {
  int n = 0;
  size_t at = 0;
  while (at < text.size()) {
    size_t end = text.find('\n', at);
    if (end == std::string::npos) end = text.size();
    n += text.compare(at, 5, "info:") != 0;
    at = end + 1;
  }
  return n;
}

// The value of every key after the committed writes of a trace, in order.
std::map<std::string, mg::Json> Committed(const std::string& traceFile, int* begins, int* commits) {
  std::ifstream in(traceFile);
  std::map<int64_t, mg::Json> pending;
  std::map<std::string, mg::Json> values;
  int64_t lastSeq = 0;
  *begins = *commits = 0;
  for (std::string line; std::getline(in, line);) {
    mg::Json j = *mg::ParseJson(line);
    const int64_t seq = j["seq"];
    if (j["state"] == "begin") {
      EXPECT_GT(seq, lastSeq) << "numbers rise";
      lastSeq = seq;
      pending[seq] = j;
      ++*begins;
      continue;
    }
    ++*commits;
    EXPECT_TRUE(pending.count(seq)) << "a commit without its begin: " << line;
    const mg::Json& w = pending[seq];
    if (w["op"] == "set") values[w["key"]] = w["value"];
    else if (w["op"] == "delete") values.erase(w["key"].get<std::string>());
    else values.clear();
  }
  return values;
}

void ExpectStoreMatches(const mg::Json& store, const std::map<std::string, mg::Json>& committed) {
  for (const auto& [key, value] : committed) {
    ASSERT_TRUE(store.contains(key)) << key << " was committed and is gone";
    EXPECT_EQ(store[key], value) << key;
  }
  EXPECT_EQ(store.size(), committed.size());
}

TEST(SaveTrace, EveryCommitIsRecordedAndTheStoreHoldsTheLastOfEach) {
  const std::string dir = MakeTempDir("trace");
  const std::string trace = dir + "/../" + std::filesystem::path(dir).filename().string() + ".trace";
  ProgramRun a = RunProgram(Game(dir, {"--trace-saves", trace}), kPlay);
  ProgramRun b = RunProgram(Game(dir, {"--trace-saves", trace}), kMorePlay);
  ASSERT_EQ(a.status, 0) << a.err;
  ASSERT_EQ(b.status, 0) << b.err;
  int begins = 0, commits = 0;
  auto committed = Committed(trace, &begins, &commits);
  EXPECT_EQ(begins, commits);
  EXPECT_GT(commits, 20);
  // A third run only looks: what it reads is what the trace says was committed.
  ProgramRun look = RunProgram(Game(dir), "dump\n");
  ExpectStoreMatches(LastDump(look.out)["store"], committed);
  std::filesystem::remove(trace);
}

// A run killed halfway through a trace line leaves it without its end; the
// next run starts on a fresh line, so its own lines stay whole and the cut
// line keeps its number.
TEST(SaveTrace, ACutLastLineIsClosedBeforeTheNextRunWrites) {
  const std::string dir = MakeTempDir("cuttrace");
  const std::string trace = dir + ".trace";
  const std::string cut = R"({"seq":3,"state":"begin","op":"set","key":"KEY_PL)";
  std::ofstream(trace) << R"({"seq":1,"state":"begin","op":"set","key":"a","type":"int","value":1})" "\n"
                       << R"({"seq":1,"state":"commit"})" "\n" << R"({"seq":2,"state":"begin","op":"delete","key":"a"})" "\n"
                       << cut;
  ProgramRun run = RunProgram(Game(dir, {"--trace-saves", trace}), kPlay);
  ASSERT_EQ(run.status, 0) << run.err;
  std::ifstream in(trace);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  ASSERT_GT(lines.size(), 10u);
  EXPECT_EQ(lines[3], cut);
  for (size_t i = 4; i < lines.size(); ++i) {
    auto j = mg::ParseJson(lines[i]);
    ASSERT_TRUE(j) << "line " << i + 1 << ": " << lines[i];
    if ((*j)["state"] == "begin") {
      EXPECT_GE((*j)["seq"].get<int64_t>(), 4) << lines[i];
    }
  }
  std::filesystem::remove(trace);
}

TEST(StorageFailure, ReadOnlyDataDirectoryPlaysFromWhatItHoldsAndChangesNothing) {
  const std::string dir = PlayedDir("readonly");
  const mg::Json stored = LastDump(RunProgram(Game(dir), "dump\n").out)["store"];
  RunLimits limits;
  std::vector<std::string> args = Game(dir);
  // Root may write anywhere: the game then runs as nobody, to whom the folder is
  // read-only. Nobody may not reach the build (a checkout in a home folder of
  // mode 0700): the game and its content run from a copy in a folder anyone may enter.
  if (geteuid() == 0) {
    limits.runAsUid = 65534;
    namespace fs = std::filesystem;
    const fs::path copy = MakeTempDir("readonly-game");
    fs::copy_file(MERGELING_BINARY, copy / "mergeling");
    fs::copy(MERGELING_ASSETS_DIR, copy / "assets", fs::copy_options::recursive);
    for (const auto& e : fs::recursive_directory_iterator(copy))
      chmod(e.path().c_str(), e.is_directory() || e.path() == copy / "mergeling" ? 0755 : 0644);
    chmod(copy.c_str(), 0755);
    args[0] = (copy / "mergeling").string();
    args.insert(args.end(), {"--assets", (copy / "assets").string()});
  }
  std::filesystem::permissions(dir, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec |
                                        std::filesystem::perms::group_read | std::filesystem::perms::group_exec |
                                        std::filesystem::perms::others_read | std::filesystem::perms::others_exec);
  for (const auto& f : std::filesystem::directory_iterator(dir)) chmod(f.path().c_str(), 0644);
  const DirSnapshot before = SnapshotDir(dir);

  ProgramRun run = RunProgram(args, std::string("wait 2\ndump\n") + kMorePlay, limits);

  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(Lines(run.err), 1) << run.err;
  EXPECT_NE(run.err.find("cannot be written"), std::string::npos) << run.err;
  mg::Json first = *mg::ParseJson(run.out.substr(0, run.out.find('\n')));
  EXPECT_EQ(first["profile"]["coin"], mg::ParseJson(stored["KEY_PLAYER_DATA"].get<std::string>())->at("coin"));
  // It played on: the later purchases show in the last dump.
  EXPECT_LT(LastDump(run.out)["profile"]["coin"].get<int64_t>(), first["profile"]["coin"].get<int64_t>());
  EXPECT_EQ(DescribeDifference(before, SnapshotDir(dir)), "");
  std::filesystem::permissions(dir, std::filesystem::perms::owner_all);
}

TEST(StorageFailure, FullDiskReportsOnceAndNeverTracesAWriteThatFailed) {
  const std::string dir = PlayedDir("fulldisk");
  const std::string trace = dir + ".trace";
  RunLimits limits;
  // Room for the shared-memory index and a few log frames, not for a session.
  limits.fileSizeBytes = 40 * 1024;
  std::string script = "wait 2\n";
  for (int i = 0; i < 6; ++i) script += "tap HUD/_buyRangeButton\ntap HUD/_buyMeleeButton\n";
  script += "drag 2 3\ndrag 4 5\nwait 1\ndump\n";

  ProgramRun run = RunProgram(Game(dir, {"--trace-saves", trace}), script, limits);

  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(Lines(run.err), 1) << run.err;
  EXPECT_NE(run.err.find("cannot write"), std::string::npos) << run.err;
  int begins = 0, commits = 0;
  auto committed = Committed(trace, &begins, &commits);
  EXPECT_LT(commits, begins) << "the limit never bit";
  // Every write the trace calls committed is in the store; nothing else changed.
  ProgramRun look = RunProgram(Game(dir), "dump\n");
  mg::Json store = LastDump(look.out)["store"];
  for (const auto& [key, value] : committed) EXPECT_EQ(store[key], value) << key;
  std::filesystem::remove(trace);
}

TEST(StorageFailure, ProfileStoredAsBinaryOrANumberIsKeptAsideAsItWas) {
  struct Case {
    const char* sql;
    const char* reason;
    const char* kept;  // typeof() and quote() of what KEY_PLAYER_DATA_unreadable holds
  };
  const Case cases[] = {
      {"CAST('{\"coin\": 900}' AS BLOB)", "it is binary data or a number out of range, not text",
       "blob X'7B22636F696E223A203930307D'"},
      {"900", "it is a number, not text", "integer 900"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sql);
    const std::string dir = PlayedDir("notext");
    const std::string file = dir + "/prefs.sqlite3";
    auto sql = [&](const std::string& statement) {
      sqlite3* db = nullptr;
      sqlite3_open(file.c_str(), &db);
      sqlite3_stmt* s = nullptr;
      std::string row;
      EXPECT_EQ(sqlite3_prepare_v2(db, statement.c_str(), -1, &s, nullptr), SQLITE_OK) << statement;
      if (sqlite3_step(s) == SQLITE_ROW) row = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
      sqlite3_finalize(s);
      sqlite3_close(db);
      return row;
    };
    sql(std::string("UPDATE prefs SET value = ") + c.sql + " WHERE key = 'KEY_PLAYER_DATA'");

    ProgramRun run = RunProgram(Game(dir), "wait 1\ndump\n");

    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(Lines(run.err), 1) << run.err;
    EXPECT_EQ(run.err.substr(0, run.err.find('\n')),
              std::string("error: KEY_PLAYER_DATA: the stored profile cannot be read (") + c.reason +
                  "); it is kept under KEY_PLAYER_DATA_unreadable and a new profile is started");
    EXPECT_EQ(sql("SELECT typeof(value) || ' ' || quote(value) FROM prefs WHERE key = 'KEY_PLAYER_DATA_unreadable'"),
              c.kept);
    EXPECT_EQ(LastDump(run.out)["profile"]["coin"], 0) << "a new profile";
  }
}

}  // namespace
