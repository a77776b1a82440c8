// A monster model (assets/Models): a broken file gives one line and the
// monster is drawn as a plain figure; an accepted one has sound parts.
#include <cmath>

#include "FuzzSupport.h"
#include "board/BoardVisuals.h"
#include "platform/ModelDesc.h"
#include "platform/Resources.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  auto& assets = fuzz::MiniAssets::Get();
  assets.Replace("Models/0.json", fuzz::Text(data, size));
  mg::ModelDesc model;
  std::string error;
  if (!BoardVisuals::LoadModel(mg::Resources(assets.dir()), 0, &model, &error)) {
    fuzz::ExpectOneLine(error, "Models/0.json");
  } else {
    fuzz::Expect(std::isfinite(model.shadowRadius), "Models/0.json", "shadow radius not finite");
  }
  assets.Restore("Models/0.json");
  return 0;
}
