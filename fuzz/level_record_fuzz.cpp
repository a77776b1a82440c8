// A hand-made level record (assets/LevelConfigs): broken bytes in that file stop the loading with one line, never
// with a crash; accepted bytes give content the game can use.
#include "FuzzSupport.h"
#include "data/GameContent.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  auto& assets = fuzz::MiniAssets::Get();
  assets.Replace("LevelConfigs/level_00.json", fuzz::Text(data, size));
  std::string error;
  auto content = GameContent::Load(assets.dir(), &error);
  if (!content) fuzz::ExpectOneLine(error, "LevelConfigs/level_00.json");
  else fuzz::ExpectUsableContent(*content);
  assets.Restore("LevelConfigs/level_00.json");
  return 0;
}
