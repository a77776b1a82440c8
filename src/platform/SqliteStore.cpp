#include "platform/SqliteStore.h"

#include <sqlite3.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>

#include "platform/DateTime.h"
#include "platform/Log.h"
#include "platform/SaveTrace.h"

namespace mg {
namespace {

// The value column has no declared type, so SQLite keeps each value in the
// storage class it was bound with (TEXT, INTEGER, REAL): that is the type.
constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID";
constexpr const char* kPut =
    "INSERT INTO prefs (key, value) VALUES (?1, ?2) "
    "ON CONFLICT (key) DO UPDATE SET value = excluded.value";
constexpr const char* kGet = "SELECT value FROM prefs WHERE key = ?1";
constexpr const char* kHas = "SELECT 1 FROM prefs WHERE key = ?1";
constexpr const char* kDelete = "DELETE FROM prefs WHERE key = ?1";
constexpr const char* kDeleteAll = "DELETE FROM prefs";
constexpr const char* kAll = "SELECT key, value FROM prefs";
constexpr const char* kCopy =
    "INSERT INTO prefs (key, value) SELECT ?2, value FROM prefs WHERE key = ?1 "
    "ON CONFLICT (key) DO UPDATE SET value = excluded.value";

// Resets a cached statement when the caller is done with it, on every path.
class StatementUse {
 public:
  explicit StatementUse(sqlite3_stmt* s) : s_(s) {}
  ~StatementUse() {
    sqlite3_reset(s_);
    sqlite3_clear_bindings(s_);
  }
  StatementUse(const StatementUse&) = delete;
  StatementUse& operator=(const StatementUse&) = delete;

 private:
  sqlite3_stmt* s_;
};

void BindKey(sqlite3_stmt* s, const std::string& key) {
  sqlite3_bind_text(s, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
}

// A value as we wrote it. NULL is a float NaN: SQLite stores a bound NaN as NULL.
// Anything else (a blob, an out-of-range number) was not written by us.
std::optional<StoreValue> ColumnValue(sqlite3_stmt* s, int col) {
  switch (sqlite3_column_type(s, col)) {
    case SQLITE_TEXT: {
      const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s, col));
      return std::optional<StoreValue>(std::in_place, std::in_place_type<std::string>, text ? text : "",
                                       static_cast<size_t>(sqlite3_column_bytes(s, col)));
    }
    case SQLITE_INTEGER: {
      sqlite3_int64 v = sqlite3_column_int64(s, col);
      if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max())
        return std::nullopt;
      return std::optional<StoreValue>(std::in_place, std::in_place_type<int32_t>, static_cast<int32_t>(v));
    }
    case SQLITE_FLOAT: {
      double v = sqlite3_column_double(s, col);
      if (std::isfinite(v) && std::fabs(v) > std::numeric_limits<float>::max()) return std::nullopt;
      return std::optional<StoreValue>(std::in_place, std::in_place_type<float>, static_cast<float>(v));
    }
    case SQLITE_NULL:
      return std::optional<StoreValue>(std::in_place, std::in_place_type<float>,
                                       std::numeric_limits<float>::quiet_NaN());
    default: return std::nullopt;
  }
}

bool IsCorruption(int rc) {
  int primary = rc & 0xff;
  return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

bool Exists(const std::string& file) { return access(file.c_str(), F_OK) == 0; }

// An absent or empty file becomes a new database; anything else must start
// with SQLite's header. Checked by hand, because SQLite itself would first
// reset the -shm file and might delete the -wal file of a file it then refuses.
bool LooksLikeDatabase(const std::string& file) {
  FILE* f = std::fopen(file.c_str(), "rb");
  if (!f) return true;  // absent (or unreadable: SQLite reports that better)
  static const char kHeader[16] = {'S', 'Q', 'L', 'i', 't', 'e', ' ', 'f',
                                   'o', 'r', 'm', 'a', 't', ' ', '3', '\0'};
  char head[100];
  size_t n = std::fread(head, 1, sizeof head, f);
  std::fclose(f);
  return n == 0 || (n == sizeof head && std::memcmp(head, kHeader, sizeof kHeader) == 0);
}

// yyyyMMddTHHmmssZ: sorts by time and needs no characters a file name dislikes.
std::string UtcStamp() {
  auto now = std::chrono::system_clock::now().time_since_epoch();
  DateTime t = DateTime::FromUnixSeconds(std::chrono::duration<double>(now).count());
  char buf[32];
  std::snprintf(buf, sizeof buf, "%04d%02d%02dT%02d%02d%02dZ", t.Year(), t.Month(), t.Day(),
                t.Hour(), t.Minute(), t.Second());
  return buf;
}

constexpr const char* kSideFiles[] = {"-wal", "-shm", "-journal"};

}  // namespace

SqliteStore::SqliteStore(std::string path) : path_(std::move(path)) {
  std::string reason;
  OpenResult result = Open(path_, reason);
  if (result == OpenResult::Corrupt) {
    Close();
    std::string moveError;
    movedAside_ = MoveAside(moveError);
    if (movedAside_.empty()) {
      Log::Error("prefs store " + path_ + " is unreadable (" + reason +
                 ") and could not be moved aside (" + moveError +
                 "); settings are kept in memory for this run only");
    } else {
      Log::Error("prefs store " + path_ + " is unreadable (" + reason + "); kept as " +
                 movedAside_ + ", starting a new one");
      result = Open(path_, reason);
      if (result != OpenResult::Ok)
        Log::Error("prefs store " + path_ + " cannot be created (" + reason +
                   "); settings are kept in memory for this run only");
    }
  }
  persistent_ = result == OpenResult::Ok;
  if (!persistent_) {
    Close();
    // An in-memory database always opens; it keeps the game running as usual.
    Open(":memory:", reason);
  }
  if (result == OpenResult::Failed) {
    // Most often a file we may read but not write (a read-only folder): play
    // on from what it holds, and leave it exactly as it is.
    std::string copyError;
    int copied = Exists(path_) ? CopyReadOnly(copyError) : -1;
    if (copied >= 0)
      Log::Error("prefs store " + path_ + " cannot be written (" + reason + "); playing from its " +
                 std::to_string(copied) + " stored values, nothing is saved this run");
    else
      Log::Error("prefs store " + path_ + " cannot be opened (" + reason +
                 (copyError.empty() ? "" : "; nor read: " + copyError) +
                 "); settings are kept in memory for this run only");
  }
}

int SqliteStore::CopyReadOnly(std::string& reason) {
  sqlite3* file = nullptr;
  // A read-only folder cannot hold the -shm file a log needs; then the file
  // is read as it stands (a log left by a killed game is not seen then).
  int rc = SQLITE_ERROR;
  for (const std::string& uri : {"file:" + path_ + "?mode=ro", "file:" + path_ + "?immutable=1"}) {
    sqlite3_close(file);
    file = nullptr;
    rc = sqlite3_open_v2(uri.c_str(), &file, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
    if (rc == SQLITE_OK) rc = sqlite3_exec(file, "SELECT count(*) FROM prefs", nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK) break;
  }
  sqlite3_stmt* rows = nullptr;
  if (rc == SQLITE_OK) rc = sqlite3_prepare_v2(file, kAll, -1, &rows, nullptr);
  int copied = 0;
  while (rc == SQLITE_OK && sqlite3_step(rows) == SQLITE_ROW) {
    const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(rows, 0));
    auto value = ColumnValue(rows, 1);
    if (!key || !value) continue;
    Put(std::string(key, sqlite3_column_bytes(rows, 0)), *value);
    ++copied;
  }
  if (rc != SQLITE_OK) reason = file ? sqlite3_errmsg(file) : sqlite3_errstr(rc);
  sqlite3_finalize(rows);
  sqlite3_close(file);
  return rc == SQLITE_OK ? copied : -1;
}

SqliteStore::~SqliteStore() { Close(); }

SqliteStore::OpenResult SqliteStore::Open(const std::string& file, std::string& reason) {
  // Until the file is known to be ours, nothing may change it or its side
  // files: a damaged store is kept exactly as it was found.
  if (file != ":memory:" && !LooksLikeDatabase(file)) {
    reason = "not a database";
    return OpenResult::Corrupt;
  }
  auto fail = [&](int rc) {
    reason = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
    return IsCorruption(rc) ? OpenResult::Corrupt : OpenResult::Failed;
  };
  int rc = sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  if (rc != SQLITE_OK) return fail(rc);
  // Closing would otherwise copy a found log into the file and delete it.
  sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  // A second copy of the game on the same files waits a little rather than failing.
  sqlite3_busy_timeout(db_, 2000);

  // Damaged pages would otherwise surface later, in the middle of a game.
  // The full check, not the quick one: only it sees rows out of key order,
  // whose lookups miss values that are there (a profile that seems absent
  // would be replaced by a new one). The store is a few pages; it is cheap.
  sqlite3_stmt* check = nullptr;
  rc = sqlite3_prepare_v2(db_, "PRAGMA integrity_check", -1, &check, nullptr);
  if (rc != SQLITE_OK) return fail(rc);
  rc = sqlite3_step(check);
  std::string verdict;
  if (rc == SQLITE_ROW) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(check, 0));
    verdict = text ? text : "";
  }
  sqlite3_finalize(check);
  if (rc != SQLITE_ROW) return fail(rc);
  if (verdict != "ok") {
    reason = "integrity check: " + verdict;
    return OpenResult::Corrupt;
  }

  // Leaves an existing table alone, so a foreign one shows when preparing.
  rc = sqlite3_exec(db_, kCreateTable, nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) return fail(rc);
  struct {
    sqlite3_stmt** out;
    const char* sql;
  } statements[] = {{&put_, kPut},       {&get_, kGet},           {&has_, kHas},
                    {&delete_, kDelete}, {&deleteAll_, kDeleteAll}, {&all_, kAll},
                    {&copy_, kCopy}};
  for (auto& s : statements) {
    rc = sqlite3_prepare_v3(db_, s.sql, -1, SQLITE_PREPARE_PERSISTENT, s.out, nullptr);
    if (rc != SQLITE_OK) {
      // A database whose "prefs" table has other columns is not one of our stores.
      reason = std::string("not a prefs store: ") + sqlite3_errmsg(db_);
      return (rc & 0xff) == SQLITE_ERROR || IsCorruption(rc) ? OpenResult::Corrupt
                                                             : OpenResult::Failed;
    }
  }

  // The file is ours: from here on it may change.
  sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
  rc = sqlite3_exec(db_, "PRAGMA journal_mode = WAL", nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) return fail(rc);
  rc = sqlite3_exec(db_, "PRAGMA synchronous = NORMAL", nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) return fail(rc);
  // A file can open and still refuse every write (its header may ask for a
  // newer SQLite to write it): find out now rather than at the first save.
  // A write rolled back before its commit never reaches the file.
  rc = sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
  if (rc == SQLITE_OK)
    rc = sqlite3_exec(db_, "INSERT INTO prefs (key, value) VALUES ('', 0) ON CONFLICT (key) DO NOTHING",
                      nullptr, nullptr, nullptr);
  std::string probe = rc == SQLITE_OK ? "" : sqlite3_errmsg(db_);
  sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) {
    reason = probe;
    return IsCorruption(rc) ? OpenResult::Corrupt : OpenResult::Failed;
  }
  return OpenResult::Ok;
}

void SqliteStore::Close() {
  for (sqlite3_stmt** s : {&put_, &get_, &has_, &delete_, &deleteAll_, &all_, &copy_}) {
    sqlite3_finalize(*s);
    *s = nullptr;
  }
  sqlite3_close(db_);
  db_ = nullptr;
}

std::string SqliteStore::MoveAside(std::string& reason) {
  const std::string stamp = path_ + ".corrupt-" + UtcStamp();
  // rename() replaces its target: never let a second corruption in the same
  // second overwrite the first one's files.
  std::string target = stamp;
  for (int n = 2;; ++n) {
    bool taken = Exists(target);
    for (const char* side : kSideFiles) taken = taken || Exists(target + side);
    if (!taken) break;
    target = stamp + "-" + std::to_string(n);
  }
  if (std::rename(path_.c_str(), target.c_str()) != 0) {
    reason = std::strerror(errno);
    return "";
  }
  // A log left beside the new, empty file would be replayed into it.
  for (const char* side : kSideFiles) {
    if (Exists(path_ + side) && std::rename((path_ + side).c_str(), (target + side).c_str()) != 0) {
      reason = path_ + side + ": " + std::strerror(errno);
      return "";
    }
  }
  return target;
}

void SqliteStore::Fail(const std::string& what, const std::string& key) const {
  Log::Error("prefs store " + path_ + ": cannot " + what + " \"" + key + "\": " +
             sqlite3_errmsg(db_));
}

void SqliteStore::Wrote(bool ok, int64_t seq, const std::string& what, const std::string& key) {
  if (ok) {
    if (trace_ && persistent_) trace_->Commit(seq);
    return;
  }
  // A full disk fails write after write (small ones may still fit): one line
  // says so, not one per write.
  if (writeFailures_++ == 0)
    Log::Error("prefs store " + path_ + ": cannot " + what + " \"" + key + "\": " + sqlite3_errmsg(db_) +
               "; changes that fail to save from now on are not reported again");
}

int64_t SqliteStore::TraceBegin(const char* op, const std::string& key, const StoreValue* value) {
  return trace_ && persistent_ ? trace_->Begin(op, key, value) : 0;
}

void SqliteStore::TraceSavesTo(std::unique_ptr<SaveTrace> trace) { trace_ = std::move(trace); }

void SqliteStore::Put(const std::string& key, const StoreValue& value) {
  const int64_t seq = TraceBegin("set", key, &value);
  StatementUse use(put_);
  BindKey(put_, key);
  if (auto* s = std::get_if<std::string>(&value))
    sqlite3_bind_text(put_, 2, s->data(), static_cast<int>(s->size()), SQLITE_TRANSIENT);
  else if (auto* i = std::get_if<int32_t>(&value))
    sqlite3_bind_int(put_, 2, *i);
  else
    sqlite3_bind_double(put_, 2, std::get<float>(value));
  Wrote(sqlite3_step(put_) == SQLITE_DONE, seq, "write", key);
}

std::optional<StoreValue> SqliteStore::Find(const std::string& key) const {
  StatementUse use(get_);
  BindKey(get_, key);
  int rc = sqlite3_step(get_);
  if (rc == SQLITE_ROW) return ColumnValue(get_, 0);
  if (rc != SQLITE_DONE) Fail("read", key);
  return std::nullopt;
}

void SqliteStore::SetString(const std::string& key, const std::string& value) { Put(key, value); }
void SqliteStore::SetInt(const std::string& key, int32_t value) { Put(key, value); }
void SqliteStore::SetFloat(const std::string& key, float value) { Put(key, value); }

std::string SqliteStore::GetString(const std::string& key, const std::string& fallback) const {
  auto v = Find(key);
  auto* s = v ? std::get_if<std::string>(&*v) : nullptr;
  return s ? *s : fallback;
}

int32_t SqliteStore::GetInt(const std::string& key, int32_t fallback) const {
  auto v = Find(key);
  auto* i = v ? std::get_if<int32_t>(&*v) : nullptr;
  return i ? *i : fallback;
}

float SqliteStore::GetFloat(const std::string& key, float fallback) const {
  auto v = Find(key);
  auto* f = v ? std::get_if<float>(&*v) : nullptr;
  return f ? *f : fallback;
}

bool SqliteStore::HasKey(const std::string& key) const {
  StatementUse use(has_);
  BindKey(has_, key);
  int rc = sqlite3_step(has_);
  if (rc != SQLITE_ROW && rc != SQLITE_DONE) Fail("read", key);
  return rc == SQLITE_ROW;
}

void SqliteStore::DeleteKey(const std::string& key) {
  const int64_t seq = TraceBegin("delete", key, nullptr);
  StatementUse use(delete_);
  BindKey(delete_, key);
  Wrote(sqlite3_step(delete_) == SQLITE_DONE, seq, "delete", key);
}

void SqliteStore::DeleteAll() {
  const int64_t seq = TraceBegin("deleteAll", "", nullptr);
  StatementUse use(deleteAll_);
  Wrote(sqlite3_step(deleteAll_) == SQLITE_DONE, seq, "delete", "every key");
}

void SqliteStore::Flush() {
  if (!persistent_) return;
  // TRUNCATE: copies the whole log into the database file, syncs both, and
  // empties the log, so the .sqlite3 file alone holds everything.
  int rc = sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
  if (rc != SQLITE_OK)
    Log::Error("prefs store " + path_ + ": cannot flush to disk: " + sqlite3_errmsg(db_));
}

std::map<std::string, StoreValue> SqliteStore::All() const {
  std::map<std::string, StoreValue> out;
  StatementUse use(all_);
  int rc;
  while ((rc = sqlite3_step(all_)) == SQLITE_ROW) {
    const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(all_, 0));
    std::string k(key ? key : "", sqlite3_column_bytes(all_, 0));
    if (auto v = ColumnValue(all_, 1)) out.emplace(std::move(k), std::move(*v));
  }
  if (rc != SQLITE_DONE)
    Log::Error("prefs store " + path_ + ": cannot list keys: " + sqlite3_errmsg(db_));
  return out;
}

bool SqliteStore::CopyKey(const std::string& from, const std::string& to) {
  if (auto value = Find(from)) {
    Put(to, *value);
    return true;
  }
  if (!HasKey(from)) return false;
  // The trace cannot show such a value: it records the write without one.
  const int64_t seq = TraceBegin("set", to, nullptr);
  StatementUse use(copy_);
  BindKey(copy_, from);
  sqlite3_bind_text(copy_, 2, to.data(), static_cast<int>(to.size()), SQLITE_TRANSIENT);
  Wrote(sqlite3_step(copy_) == SQLITE_DONE, seq, "write", to);
  return true;
}

}  // namespace mg
