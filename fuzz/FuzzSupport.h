#pragma once
// Shared by the fuzz targets. A broken expectation is a finding: it prints
// the reason and aborts, so libFuzzer keeps the input that caused it.
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>

class GameContent;

namespace fuzz {

void Expect(bool ok, const char* what, const std::string& detail = "");
// An error the game shows: not empty and a single line.
void ExpectOneLine(const std::string& error, const char* what);
std::string Text(const uint8_t* data, size_t size);

// Content that loaded is content the game can play: every form's stats and
// every level placement's stats derive without a sanitizer report.
void ExpectUsableContent(const GameContent& content);

// A small content set in memory-backed storage, built once from the shipped
// files: four forms and their templates, one level, the tuning, two
// controllers, one model, the popup settings. `Replace` writes one file over
// it for one input; `Restore` puts the set's own file back.
class MiniAssets {
 public:
  static MiniAssets& Get();
  const std::string& dir() const { return dir_; }
  void Replace(const std::string& relative, const std::string& text);
  void Restore(const std::string& relative);
  ~MiniAssets();

 private:
  MiniAssets();
  std::string dir_;
  std::map<std::string, std::string> baseline_;  // relative path -> text
};

}  // namespace fuzz
