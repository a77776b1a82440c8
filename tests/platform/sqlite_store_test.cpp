/*
 * Checks a key-value store kept in an SQLite file, mostly by writing through one SqliteStore,
 * letting it go out of scope and reading through a second one. The fixture gives each test its own
 * temporary directory, so side files and files moved aside can be inspected and then removed
 * together. Two tests fork a child that dies by SIGKILL and then open what it left behind. Others
 * damage the file first and follow the error log, the kept copy and the fresh store that takes its
 * place. Where the store's own getters would hide a detail, raw SQLite calls write or read the
 * table directly.
 */
#include "platform/SqliteStore.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "platform/CheckpointKill.h"
#include "platform/Log.h"

using namespace mg;
namespace fs = std::filesystem;
using namespace std::string_literals;

namespace {

// ".../prefs.sqlite3.corrupt-yyyyMMddTHHmmssZ"
bool IsCorruptName(const std::string& path) {
  // The last occurrence counts, so a directory with a similar name earlier in the path does not
  // matter.
  const std::string stem = "/prefs.sqlite3.corrupt-";
  size_t at = path.rfind(stem);
  if (at == std::string::npos) return false;
  std::string stamp = path.substr(at + stem.size());
  // 8 date digits, 'T', 6 time digits and 'Z' make 16 characters, with the letters at indexes 8
  // and 15. The size test comes first because it keeps both index reads in range.
  if (stamp.size() != 16 || stamp[8] != 'T' || stamp[15] != 'Z') return false;
  // Stops before the final 'Z' and skips the 'T', both checked above. The cast matters because
  // isdigit is undefined for negative char values.
  for (size_t i = 0; i < 15; ++i)
    if (i != 8 && !std::isdigit(static_cast<unsigned char>(stamp[i]))) return false;
  return true;
}


// Reads byte for byte, embedded NULs included. A file that cannot be opened yields an empty
// string, so comparisons against expected contents fail instead of throwing.
std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// The temporary stream closes at the end of the statement, so the bytes are in the file before the
// caller opens it again.
void WriteFile(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// Unlike ==, this tells -0.0f from 0.0f, which is what the negative zero case needs.
bool SameBits(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }

struct SqliteStoreTest : ::testing::Test {
  std::string dir;
  std::string path;
  void SetUp() override {
    // mkdtemp overwrites the X characters in place, so this must be a writable array and not a
    // pointer to a literal.
    char tmpl[] = "/tmp/mg-store-XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    dir = tmpl;
    path = dir + "/prefs.sqlite3";
  }
  // Also takes the -wal and -shm files, the copies and the files moved aside.
  void TearDown() override { fs::remove_all(dir); }
};

TEST_F(SqliteStoreTest, EachTypeRoundTripsThroughTheFileAndTypesStayApart) {
  struct Case {
    std::string key;
    StoreValue value;
  };
  // NaN is unequal to itself, so this case is compared with isnan further down and not by value.
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const std::vector<Case> cases = {
      {"s.empty", ""s},
      {"s.text", "{\"coin\":12}"s},
      {"s.nul", "a\0b"s},
      {"s.digits", "42"s},  // text that looks like a number stays text
      {"i.zero", int32_t{0}},
      {"i.min", std::numeric_limits<int32_t>::min()},
      {"i.max", std::numeric_limits<int32_t>::max()},
      {"f.tenth", 0.1f},
      {"f.whole", 3.0f},  // a whole float must not come back as an integer
      {"f.negzero", -0.0f},
      {"f.tiny", std::numeric_limits<float>::denorm_min()},
      {"f.max", std::numeric_limits<float>::max()},
      {"f.inf", std::numeric_limits<float>::infinity()},
      {"f.nan", nan},
  };
  {
    SqliteStore store(path);
    ASSERT_TRUE(store.persistent());
    for (const Case& c : cases) {
      // A variant holds one alternative at a time, so just one of these three pointers is set and
      // one setter runs per case.
      if (auto* s = std::get_if<std::string>(&c.value)) store.SetString(c.key, *s);
      if (auto* i = std::get_if<int32_t>(&c.value)) store.SetInt(c.key, *i);
      if (auto* f = std::get_if<float>(&c.value)) store.SetFloat(c.key, *f);
    }
  }
  SqliteStore store(path);  // read back from the file, not from a cache
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    EXPECT_TRUE(store.HasKey(c.key));
    if (auto* s = std::get_if<std::string>(&c.value)) {
      // The fallbacks "fb", -7 and -7.5f match none of the stored values, so getting one back
      // proves the getter refused a value of another type.
      EXPECT_EQ(store.GetString(c.key, "fb"), *s);
      EXPECT_EQ(store.GetInt(c.key, -7), -7);
      EXPECT_EQ(store.GetFloat(c.key, -7.5f), -7.5f);
    } else if (auto* i = std::get_if<int32_t>(&c.value)) {
      EXPECT_EQ(store.GetInt(c.key, -7), *i);
      EXPECT_EQ(store.GetString(c.key, "fb"), "fb");
      EXPECT_EQ(store.GetFloat(c.key, -7.5f), -7.5f);
    } else {
      float f = std::get<float>(c.value);
      float got = store.GetFloat(c.key, -7.5f);
      EXPECT_TRUE(std::isnan(f) ? std::isnan(got) : SameBits(got, f)) << got;
      EXPECT_EQ(store.GetInt(c.key, -7), -7);
      EXPECT_EQ(store.GetString(c.key, "fb"), "fb");
    }
  }
  auto all = store.All();
  ASSERT_EQ(all.size(), cases.size());
  // The s suffix keeps all three characters; a plain literal would be cut at the NUL and compare
  // as "a".
  EXPECT_EQ(all.at("s.nul"), StoreValue("a\0b"s));
  EXPECT_EQ(all.at("i.min"), StoreValue(std::numeric_limits<int32_t>::min()));
  EXPECT_TRUE(std::holds_alternative<float>(all.at("f.whole")));
  EXPECT_TRUE(std::isnan(std::get<float>(all.at("f.nan"))));
}

TEST_F(SqliteStoreTest, WritingAnotherTypeReplacesTheValue) {
  SqliteStore store(path);
  store.SetInt("k", 5);
  store.SetString("k", "five");
  // The old integer must be gone, not hidden beside the new text: one key has one value of one
  // type, which the final size of 1 confirms.
  EXPECT_EQ(store.GetInt("k", -1), -1);
  EXPECT_EQ(store.GetString("k"), "five");
  store.SetFloat("k", 5.5f);
  EXPECT_EQ(store.GetString("k", "fb"), "fb");
  EXPECT_EQ(store.GetFloat("k"), 5.5f);
  EXPECT_EQ(store.All().size(), 1u);
}

TEST_F(SqliteStoreTest, DeleteKeyAndDeleteAllLastAcrossReopening) {
  {
    SqliteStore store(path);
    for (const char* k : {"a", "ab", "b", "%", "_"}) store.SetInt(k, 1);
    store.DeleteKey("a");
    store.DeleteKey("%");        // a LIKE pattern would take everything
    store.DeleteKey("missing");  // no-op
    EXPECT_FALSE(store.HasKey("a"));
    EXPECT_FALSE(store.HasKey("%"));
    EXPECT_FALSE(store.HasKey("missing"));
  }
  {
    SqliteStore store(path);
    // Five keys minus "a" and "%" leave three. "ab" shows that deleting "a" did not act as a
    // prefix, and "_" that the wildcard-like key was left alone.
    EXPECT_EQ(store.All(), (std::map<std::string, StoreValue>{
                               {"_", int32_t{1}}, {"ab", int32_t{1}}, {"b", int32_t{1}}}));
    store.DeleteAll();
    EXPECT_TRUE(store.All().empty());
    // Writing after DeleteAll shows that the store is emptied but still usable, and that the
    // deletion does not reach later values.
    store.SetString("after", "x");
  }
  SqliteStore store(path);
  EXPECT_EQ(store.All(), (std::map<std::string, StoreValue>{{"after", "x"s}}));
}

TEST_F(SqliteStoreTest, KeysWithSqlMetacharactersAreStoredLiterally) {
  const std::vector<std::string> keys = {
      "'; DROP TABLE prefs; --", "\" OR 1=1 --", "a'b", "?1", ":key", "@k", "$k",
      "%",  "_",  "\\",  "key\nwith\nlines", "a\0b"s, "a", "", "ключ",
  };
  {
    SqliteStore store(path);
    // Each value is the key's own index, so two keys that were mixed up or merged show as a wrong
    // number or a missing row. "a" and the key with an embedded NUL would merge if keys were cut
    // at the NUL.
    for (size_t i = 0; i < keys.size(); ++i) store.SetInt(keys[i], static_cast<int32_t>(i));
  }
  SqliteStore store(path);
  auto all = store.All();
  ASSERT_EQ(all.size(), keys.size());
  for (size_t i = 0; i < keys.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(store.GetInt(keys[i], -1), static_cast<int32_t>(i));
    EXPECT_EQ(all.at(keys[i]), StoreValue(static_cast<int32_t>(i)));
  }
}

TEST_F(SqliteStoreTest, WritesSurviveTheProcessBeingKilled) {
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // No destructor, no close, no checkpoint: the process just dies.
    auto* store = new SqliteStore(path);
    store->SetString("profile", "{\"levelProgress\":3}");
    store->SetInt("level", 3);
    // SIGKILL cannot be caught, so neither destructors nor exit handlers get a chance to tidy up.
    raise(SIGKILL);
    _exit(0);  // not reached
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  // Makes sure the child died in the intended way; a crash or an early exit would make the checks
  // below meaningless.
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
  // The writes sit in the write-ahead log, never copied into the database file.
  ASSERT_TRUE(fs::exists(path + "-wal"));
  ASSERT_GT(fs::file_size(path + "-wal"), 0u);

  // Opening the file again has to recover the values from the log.
  SqliteStore store(path);
  EXPECT_EQ(store.GetString("profile"), "{\"levelProgress\":3}");
  EXPECT_EQ(store.GetInt("level"), 3);
}

// A kill partway through copying the log into the database file: the log is
// left behind, and the next start must see every committed value, whole.
TEST_F(SqliteStoreTest, AKillInTheMiddleOfACheckpointLosesNothingCommitted) {
  // Several kill points, so the copying is interrupted at different stages. Each round begins with
  // an emptied directory and a store holding only "before".
  for (int killAt : {1, 3, 12, 40}) {
    SCOPED_TRACE("killed at write " + std::to_string(killAt));
    fs::remove_all(dir);
    fs::create_directories(dir);
    { SqliteStore made(path); made.SetString("before", "kept"); }
    // The child reports each finished write through this pipe, since nothing in its memory
    // survives the kill.
    int pipeFd[2];
    ASSERT_EQ(pipe(pipeFd), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(pipeFd[0]);
      // Exit codes 3 and 4 mark a failed setup or a failed report. Either one fails the SIGKILL
      // assertion in the parent, which prints the status.
      if (!CheckpointKill::Arm(killAt)) _exit(3);
      auto* store = new SqliteStore(path);
      // 2000 writes over 400 keys give each key five values; k7, for example, gets writes 7, 407,
      // 807, 1207 and 1607. The number at the end of the value tells which write it came from.
      for (int i = 0; i < 2000; ++i) {
        store->SetString("k" + std::to_string(i % 400), std::string(200, static_cast<char>('a' + i % 26)) +
                                                            std::to_string(i));
        // Reported only once the write returned: committed.
        if (write(pipeFd[1], &i, sizeof i) != sizeof i) _exit(4);
        // Flushing every 100 writes forces the log to be copied repeatedly, so the armed kill has
        // something to hit.
        if (i % 100 == 99) store->Flush();
      }
      // Reached only if the kill never fired, which the parent then treats as a failure.
      _exit(0);
    }
    // The parent's write end must be closed, or the read loop would never see the end of the pipe
    // after the child dies.
    close(pipeFd[1]);
    // last ends up as the number of the newest reported write, or stays -1 if none was reported.
    int last = -1, i = 0;
    while (read(pipeFd[0], &i, sizeof i) == sizeof i) last = i;
    close(pipeFd[0]);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "status " << status;
    ASSERT_GT(fs::file_size(path + "-wal"), 0u);

    SqliteStore store(path);
    EXPECT_TRUE(store.persistent());
    // An empty name means the file was recovered in place and not set aside as corrupt.
    EXPECT_EQ(store.movedAside(), "");
    EXPECT_EQ(store.GetString("before"), "kept");
    for (int k = 0; k < 400; ++k) {
      // The newest committed write of this key; the one in flight may show too.
      int committed = -1;
      // Walks back to the newest reported write of this key. With last = 899 and k = 150 it stops
      // at 550, because 950 was not reached.
      for (int w = last; w >= 0; --w)
        if (w % 400 == k) { committed = w; break; }
      std::string have = store.GetString("k" + std::to_string(k), "absent");
      auto value = [&](int w) { return std::string(200, static_cast<char>('a' + w % 26)) + std::to_string(w); };
      // The child can die after a write is committed but before it is reported, so write last + 1
      // may be visible. With last = 899, k100 may hold write 500 or 900; every other key has one
      // acceptable value.
      bool ok = (committed < 0 ? have == "absent" : have == value(committed)) ||
                (last + 1 < 2000 && (last + 1) % 400 == k && have == value(last + 1));
      EXPECT_TRUE(ok) << "k" << k << " holds " << have.substr(0, 12) << "... after write " << last;
    }
  }
}

TEST_F(SqliteStoreTest, FlushLeavesEverythingInTheDatabaseFileAlone) {
  SqliteStore store(path);
  store.SetString("name", "x");
  store.SetFloat("volume", 0.25f);
  store.Flush();
  // A copy of the main file without its log holds every value.
  const std::string copy = dir + "/copy.sqlite3";
  // Copied while the first store is still open, so nothing done at closing can help; Flush alone
  // must have moved the values.
  fs::copy_file(path, copy);
  SqliteStore copied(copy);
  EXPECT_EQ(copied.GetString("name"), "x");
  EXPECT_EQ(copied.GetFloat("volume"), 0.25f);
}

// Builds a damaged file at `path` and returns its bytes.
using Damage = std::string (*)(const std::string& path);

// The bytes are computed, not random, so a failure repeats. The side files must travel with the
// main file, and their contents let the test recognise them.
std::string GarbageWithSideFiles(const std::string& path) {
  std::string bytes;
  for (int i = 0; i < 4096; ++i) bytes += static_cast<char>((i * 7919 + 13) & 0xff);
  WriteFile(path, bytes);
  WriteFile(path + "-wal", "old wal");
  WriteFile(path + "-shm", "old shm");
  return bytes;
}

std::string ShortText(const std::string& path) {
  WriteFile(path, "this is not a database\n");
  return ReadFile(path);
}

// Builds a real store first and then ruins part of it, so the start of the file still looks like a
// valid database. The inner scope closes the store before the bytes are read and changed.
std::string DamagedPages(const std::string& path) {
  {
    SqliteStore store(path);
    for (int i = 0; i < 400; ++i)
      store.SetString("key" + std::to_string(i), std::string(100, static_cast<char>('a' + i % 26)));
    store.Flush();
  }
  std::string bytes = ReadFile(path);
  const size_t page = 4096;
  EXPECT_GT(bytes.size(), 4 * page);
  // Overwrites the second and third 4096-byte blocks, bytes 4096 to 12287, and leaves the first
  // one with the file header intact.
  for (size_t i = page; i < 3 * page; ++i) bytes[i] = static_cast<char>(0xA5);
  WriteFile(path, bytes);
  return bytes;
}

// A perfectly readable SQLite file whose prefs table has columns k and v instead of the store's
// key and value, so it has to be refused by its layout and not by a read error.
std::string ForeignDatabase(const std::string& path) {
  sqlite3* db = nullptr;
  sqlite3_open(path.c_str(), &db);
  sqlite3_exec(db, "CREATE TABLE prefs (k, v); INSERT INTO prefs VALUES ('a', 1)", nullptr,
               nullptr, nullptr);
  sqlite3_close(db);
  return ReadFile(path);
}

TEST_F(SqliteStoreTest, UnreadableFileIsKeptAsideAndANewStoreStarts) {
  struct Case {
    const char* name;
    Damage damage;
  } cases[] = {
      {"garbage bytes with -wal and -shm", GarbageWithSideFiles},
      {"short text", ShortText},
      {"damaged pages", DamagedPages},
      {"a database of another program", ForeignDatabase},
  };
  // The errors below are expected, so they are kept off the test output; counting and LastLine
  // still work.
  Log::SetStderr(false);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The element's offset in the array serves as a directory name, keeping the files of one case
    // away from the next.
    const std::string caseDir = dir + "/" + std::to_string(&c - cases);
    fs::create_directory(caseDir);
    const std::string file = caseDir + "/prefs.sqlite3";
    const std::string bytes = c.damage(file);
    const bool sideFiles = fs::exists(file + "-wal");

    // Earlier tests and cases may have logged errors too, so only the increase from here is
    // checked.
    const int errors = Log::Count(LogLevel::Error);
    {
      SqliteStore store(file);
      EXPECT_EQ(Log::Count(LogLevel::Error), errors + 1);
      EXPECT_NE(Log::LastLine().find(file), std::string::npos) << Log::LastLine();
      const std::string aside = store.movedAside();
      EXPECT_TRUE(IsCorruptName(aside)) << aside;
      EXPECT_NE(Log::LastLine().find(aside), std::string::npos) << Log::LastLine();
      // Compared inside EXPECT_TRUE so that a mismatch does not print thousands of raw bytes.
      EXPECT_TRUE(ReadFile(aside) == bytes) << "the kept file differs from the damaged one";
      // True for the garbage case, which writes side files of its own.
      if (sideFiles) {
        EXPECT_EQ(ReadFile(aside + "-wal"), "old wal");
        EXPECT_EQ(ReadFile(aside + "-shm"), "old shm");
      }
      EXPECT_TRUE(store.persistent());
      store.SetInt("fresh", 1);
    }
    // The replacement must open as an ordinary store: no further error, nothing moved aside, and
    // the value written to it still there.
    SqliteStore reopened(file);
    EXPECT_EQ(Log::Count(LogLevel::Error), errors + 1);
    EXPECT_TRUE(reopened.movedAside().empty());
    EXPECT_EQ(reopened.All(), (std::map<std::string, StoreValue>{{"fresh", int32_t{1}}}));
  }
  Log::SetStderr(true);
}

TEST_F(SqliteStoreTest, ASecondCorruptFileNeverReplacesTheFirst) {
  Log::SetStderr(false);
  WriteFile(path, "first garbage");
  // The temporary store is destroyed at the end of the statement, so the file is closed before it
  // is overwritten. Both openings can fall within the same second, and the stamp has no finer
  // unit, so the second name has to avoid the first.
  std::string first = SqliteStore(path).movedAside();
  WriteFile(path, "second garbage");
  WriteFile(path + "-wal", "x");  // clashes with the first name's side files too
  std::string second = SqliteStore(path).movedAside();
  Log::SetStderr(true);
  ASSERT_FALSE(first.empty());
  ASSERT_FALSE(second.empty());
  EXPECT_NE(first, second);
  EXPECT_EQ(ReadFile(first), "first garbage");
  EXPECT_EQ(ReadFile(second), "second garbage");
}

TEST_F(SqliteStoreTest, FileThatCannotBeOpenedLeavesAWorkingMemoryStore) {
  const std::string missing = dir + "/no/such/dir/prefs.sqlite3";
  Log::SetStderr(false);
  const int errors = Log::Count(LogLevel::Error);
  SqliteStore store(missing);
  Log::SetStderr(true);
  EXPECT_EQ(Log::Count(LogLevel::Error), errors + 1);
  EXPECT_NE(Log::LastLine().find(missing), std::string::npos);
  EXPECT_FALSE(store.persistent());
  store.SetString("k", "v");
  // Flush has no file to write to here, and must leave the values readable.
  store.Flush();
  EXPECT_EQ(store.GetString("k"), "v");
  // The missing directories must not be created as a side effect.
  EXPECT_FALSE(fs::exists(dir + "/no"));
}

}  // namespace

namespace {

// The storage class and bytes of one value, read past the store.
std::string RawValue(const std::string& path, const std::string& key) {
  sqlite3* db = nullptr;
  sqlite3_open(path.c_str(), &db);
  sqlite3_stmt* s = nullptr;
  // typeof shows how SQLite stored the value, and the cast returns its bytes without passing
  // through the store's type checks. An integer becomes its decimal digits, so 42 reads as
  // "integer:42".
  sqlite3_prepare_v2(db, "SELECT typeof(value), CAST(value AS BLOB) FROM prefs WHERE key = ?1", -1, &s, nullptr);
  sqlite3_bind_text(s, 1, key.c_str(), -1, SQLITE_TRANSIENT);
  std::string out = "absent";
  // Without a row the result stays "absent". The column pointers die with the statement, so they
  // are copied before finalize, with an explicit length that keeps NUL bytes.
  if (sqlite3_step(s) == SQLITE_ROW)
    out = std::string(reinterpret_cast<const char*>(sqlite3_column_text(s, 0))) + ":" +
          std::string(static_cast<const char*>(sqlite3_column_blob(s, 1)), sqlite3_column_bytes(s, 1));
  sqlite3_finalize(s);
  sqlite3_close(db);
  return out;
}

}  // namespace

TEST_F(SqliteStoreTest, CopyKeyKeepsEveryValueAsItIsStoredEvenOnesTheGettersRefuse) {
  struct Case {
    const char* sql;  // the value as another program wrote it
    std::string raw;
  };
  const Case cases[] = {
      {"x'00ff7b22'", "blob:\0\xff{\""s},
      {"4294967296", "integer:4294967296"},  // past 32 bits
      {"42", "integer:42"},
      {"'{\"coin\": 1}'", "text:{\"coin\": 1}"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sql);
    {
      SqliteStore store(path);
      // Creates the table and gives the target an older value, so the copy has to replace a row
      // and not just add one.
      store.SetString("to", "an older copy");
    }
    sqlite3* db = nullptr;
    sqlite3_open(path.c_str(), &db);
    // The case text is joined into the statement because it is an SQL literal; binding it would
    // store it as text.
    ASSERT_EQ(sqlite3_exec(db, ("INSERT OR REPLACE INTO prefs VALUES ('from', "s + c.sql + ")").c_str(), nullptr,
                           nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
    {
      SqliteStore store(path);
      EXPECT_TRUE(store.CopyKey("from", "to"));
      // A missing source reports false and must leave the target alone, which the raw comparison
      // below confirms.
      EXPECT_FALSE(store.CopyKey("absent", "to"));
    }
    EXPECT_EQ(RawValue(path, "to"), c.raw);
    EXPECT_EQ(RawValue(path, "from"), c.raw);
  }
}
