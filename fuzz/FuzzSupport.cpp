/*
 * Holds the checks the fuzz targets share and a small asset folder private to the process. A
 * failed check prints its reason and aborts, which is how a target reports a finding. The folder
 * is filled once from the shipped files, and each file's text is also kept in memory. A target
 * overwrites one file, loads the content, then restores that file so the next input starts from
 * the same set.
 */
#include "FuzzSupport.h"

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "data/GameContent.h"
#include "data/MonsterData.h"
#include "platform/Json.h"
#include "platform/Log.h"

namespace fuzz {

void Expect(bool ok, const char* what, const std::string& detail) {
  if (ok) return;
  std::fprintf(stderr, "finding: %s %s\n", what, detail.c_str());
  std::abort();
}

void ExpectOneLine(const std::string& error, const char* what) {
  Expect(!error.empty(), what, "failed without an error line");
  // A trailing line break counts too, so the message must come without one.
  Expect(error.find('\n') == std::string::npos, what, "error spans lines: " + error);
}

std::string Text(const uint8_t* data, size_t size) { return std::string(reinterpret_cast<const char*>(data), size); }

void ExpectUsableContent(const GameContent& content) {
  for (const auto& [id, form] : content.monsterConfigs) {
    // Constructing the stats is the whole test: the derivation runs under the sanitizers and its
    // result is thrown away.
    MonsterData stats(form, 0, 0, 0);
    (void)stats;
  }
  for (const auto& [key, level] : content.levelConfigs)
    for (const MonsterInfo& p : level.monstersInfo) {
      auto form = content.monsterConfigs.find(p.monsterId);
      // Expect aborts when the form is absent, so the dereference below never sees the end
      // iterator.
      Expect(form != content.monsterConfigs.end(), "level placement", "names a missing form");
      MonsterData stats(form->second, p.hpBonusMulti, p.defBonusMulti, p.damageBonusMulti);
      (void)stats;
    }
}

namespace fs = std::filesystem;

MiniAssets& MiniAssets::Get() {
  static MiniAssets assets;
  return assets;
}

MiniAssets::MiniAssets() {
  mg::Log::SetStderr(false);
  const fs::path shipped = MERGELING_ASSETS_DIR;
  const fs::path base = fs::exists("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
  // The process id keeps fuzzers running side by side out of each other's folder; the removal
  // below clears leftovers from an earlier process with the same id.
  dir_ = (base / ("mergeling-fuzz-assets-" + std::to_string(getpid()))).string();
  fs::remove_all(dir_);
  // Two forms of each line, the second one final, so the set is whole while
  // small: loading it per input stays well under a millisecond.
  std::vector<std::string> files = {"GameConfig.json", "LevelConfigs/level_00.json", "Models/0.json",
                                    "Animators/RangeMonster.json", "Animators/MeleeMonster.json"};
  for (const char* id : {"0", "1", "15", "16"}) {
    // Monster records have two-digit names: for "0" id[1] is the terminator, giving "00.json",
    // while "15" stays as it is. The templates use the plain id.
    files.push_back("MonsterConfigs/" + std::string(id[1] ? "" : "0") + id + ".json");
    files.push_back(std::string("Prefabs/Monsters/") + id + ".json");
  }
  for (const auto& e : fs::directory_iterator(shipped / "Prefabs/Popups"))
    files.push_back("Prefabs/Popups/" + e.path().filename().string());
  for (const std::string& f : files) {
    std::ifstream in(shipped / f, std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (f == "MonsterConfigs/01.json" || f == "MonsterConfigs/16.json") {
      mg::Json record = *mg::ParseJson(text);
      // The forms that would follow are not copied, so the line has to end here.
      record["nextFormId"] = -1;
      text = record.dump(2);
    }
    fs::create_directories((fs::path(dir_) / f).parent_path());
    // Must be stored before Restore, which writes the file from this map.
    baseline_[f] = text;
    Restore(f);
  }
  std::string error;
  // Tested once with no fuzzed bytes, so a later load failure comes from the input and not from
  // the set.
  if (!GameContent::Load(dir_, &error)) {
    std::fprintf(stderr, "the small content set does not load: %s\n", error.c_str());
    std::abort();
  }
}

void MiniAssets::Replace(const std::string& relative, const std::string& text) {
  // The temporary stream closes at the end of the statement, so the text is written out before the
  // caller loads the folder.
  std::ofstream(fs::path(dir_) / relative, std::ios::binary | std::ios::trunc) << text;
}

void MiniAssets::Restore(const std::string& relative) { Replace(relative, baseline_.at(relative)); }

// At exit; a killed run leaves the folder for the next cleanup of /dev/shm.
MiniAssets::~MiniAssets() {
  // With an error code the removal reports failure instead of throwing out of a destructor.
  std::error_code ec;
  fs::remove_all(dir_, ec);
}

}  // namespace fuzz
