// A monster template (assets/Prefabs/Monsters): broken bytes in that file stop the loading with one line, never
// with a crash; accepted bytes give content the game can use.
#include "FuzzSupport.h"
#include "data/GameContent.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  auto& assets = fuzz::MiniAssets::Get();
  assets.Replace("Prefabs/Monsters/1.json", fuzz::Text(data, size));
  std::string error;
  auto content = GameContent::Load(assets.dir(), &error);
  if (!content) fuzz::ExpectOneLine(error, "Prefabs/Monsters/1.json");
  else fuzz::ExpectUsableContent(*content);
  assets.Restore("Prefabs/Monsters/1.json");
  return 0;
}
