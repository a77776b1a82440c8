#pragma once
// The key-value store kept in a SQLite database file (WAL mode, one table).
//
// Durability: every Set/Delete is its own committed transaction, written to
// the write-ahead log before the call returns, so it survives the game being
// killed. Commits run with synchronous=NORMAL, which does not wait for the
// disk; Flush checkpoints the log into the database file with an fsync of
// both, so what was written before a Flush also survives a power cut.
//
// A file SQLite finds corrupt, or that is not one of our stores, is kept under
// "<path>.corrupt-<UTC yyyyMMddTHHmmssZ>" (its -wal/-shm files beside it, so
// the set can still be opened) and a new store is started, with one error line
// in the log. If the file cannot be written (a read-only folder), its values
// are copied into memory and the game plays on from them; if it cannot be
// used at all, values live in memory for this run. Either way the file is
// left untouched. A failing write (a full disk) logs one line, not one per write.
#include <memory>
#include <optional>
#include <string>

#include "platform/KeyValueStore.h"

struct sqlite3;
struct sqlite3_stmt;

namespace mg {

class SaveTrace;

class SqliteStore final : public KeyValueStore {
 public:
  explicit SqliteStore(std::string path);
  ~SqliteStore() override;
  SqliteStore(const SqliteStore&) = delete;
  SqliteStore& operator=(const SqliteStore&) = delete;

  void SetString(const std::string& key, const std::string& value) override;
  void SetInt(const std::string& key, int32_t value) override;
  void SetFloat(const std::string& key, float value) override;
  std::string GetString(const std::string& key, const std::string& fallback = "") const override;
  int32_t GetInt(const std::string& key, int32_t fallback = 0) const override;
  float GetFloat(const std::string& key, float fallback = 0) const override;
  bool HasKey(const std::string& key) const override;
  void DeleteKey(const std::string& key) override;
  void DeleteAll() override;
  void Flush() override;
  std::map<std::string, StoreValue> All() const override;
  // A value the getters cannot read (a blob, a number out of range) is copied
  // inside the database, so its bytes and type stay as they were.
  bool CopyKey(const std::string& from, const std::string& to) override;

  const std::string& path() const { return path_; }
  // False when the file could not be used and nothing outlives this run.
  bool persistent() const { return persistent_; }
  // Where a corrupt file was moved at opening; empty when none was.
  const std::string& movedAside() const { return movedAside_; }
  // From now on every write is recorded there, around its commit.
  void TraceSavesTo(std::unique_ptr<SaveTrace> trace);

 private:
  enum class OpenResult { Ok, Corrupt, Failed };
  OpenResult Open(const std::string& file, std::string& reason);
  void Close();
  std::string MoveAside(std::string& reason);
  void Put(const std::string& key, const StoreValue& value);
  std::optional<StoreValue> Find(const std::string& key) const;
  void Fail(const std::string& what, const std::string& key) const;
  // After a write: traces its commit, or reports the first failure of the run.
  void Wrote(bool ok, int64_t seq, const std::string& what, const std::string& key);
  int64_t TraceBegin(const char* op, const std::string& key, const StoreValue* value);
  // Copies every value of the file, opened read-only, into the memory
  // database; the number copied, or -1 with `reason` set.
  int CopyReadOnly(std::string& reason);

  std::string path_;
  std::string movedAside_;
  bool persistent_ = false;
  sqlite3* db_ = nullptr;
  sqlite3_stmt* put_ = nullptr;
  sqlite3_stmt* get_ = nullptr;
  sqlite3_stmt* has_ = nullptr;
  sqlite3_stmt* delete_ = nullptr;
  sqlite3_stmt* deleteAll_ = nullptr;
  sqlite3_stmt* all_ = nullptr;
  sqlite3_stmt* copy_ = nullptr;
  std::unique_ptr<SaveTrace> trace_;
  int writeFailures_ = 0;  // failed writes in this run
};

}  // namespace mg
