#pragma once
// An append-only record of what the store committed, for tools that kill the
// game and check afterwards that nothing committed was lost. Each write is
// two JSON lines: "begin" with the key and value before the commit, and
// "commit" with the same sequence number once the commit has returned. A
// line is handed to the kernel whole, in one write(2), before the game goes
// on, so it survives the process being killed.
#include <cstdint>
#include <string>

#include "platform/KeyValueStore.h"

namespace mg {

class SaveTrace {
 public:
  // Appends to `path` (created when absent), starting on a fresh line;
  // numbers are unique and rising across runs on the same file. `ok()` is
  // false when the file cannot be opened or is not a regular file.
  explicit SaveTrace(const std::string& path);
  ~SaveTrace();
  SaveTrace(const SaveTrace&) = delete;
  SaveTrace& operator=(const SaveTrace&) = delete;

  bool ok() const { return fd_ >= 0; }
  const std::string& error() const { return error_; }

  // op is "set", "delete" or "deleteAll"; `value` only for "set".
  // Returns the sequence number to pass to Commit.
  int64_t Begin(const char* op, const std::string& key, const StoreValue* value);
  void Commit(int64_t seq);

 private:
  void WriteLine(const std::string& line);

  int fd_ = -1;
  int64_t next_ = 1;
  std::string error_;
};

}  // namespace mg
