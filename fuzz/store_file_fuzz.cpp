// The store file (prefs.sqlite3) and the values read from it: any bytes on
// disk open as a store or are moved aside; every value reads as one of the
// three types; the game can go on writing and reading afterwards.
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "FuzzSupport.h"
#include "platform/Log.h"
#include "platform/SqliteStore.h"

namespace fs = std::filesystem;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  mg::Log::SetStderr(false);
  static const fs::path dir = (fs::exists("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path()) /
                              ("mergeling-fuzz-store-" + std::to_string(getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  const std::string path = (dir / "prefs.sqlite3").string();
  std::ofstream(path, std::ios::binary) << fuzz::Text(data, size);
  {
    mg::SqliteStore store(path);
    for (const auto& [key, value] : store.All()) {
      fuzz::Expect(store.HasKey(key), "store", "a listed key is missing: " + key);
      (void)store.GetString(key, "");
      (void)store.GetInt(key, 0);
      (void)store.GetFloat(key, 0);
    }
    store.SetString("KEY_PLAYER_DATA", "{\"coin\":5}");
    store.SetInt("key_Tutorial_MergeMonster", 1);
    fuzz::Expect(store.GetString("KEY_PLAYER_DATA") == "{\"coin\":5}", "store", "a write does not read back");
    fuzz::Expect(store.GetInt("key_Tutorial_MergeMonster") == 1, "store", "an int write does not read back");
    store.Flush();
  }
  fs::remove_all(dir);
  return 0;
}
