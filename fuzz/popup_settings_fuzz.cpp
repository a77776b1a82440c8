// A popup's animation settings (assets/Prefabs/Popups): a broken file gives
// one line and the popup keeps its built-in settings.
#include <cmath>

#include "FuzzSupport.h"
#include "ui/PopupAnimation.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string error;
  auto settings = PopupAnimation::Parse(fuzz::Text(data, size), &error);
  if (!settings) fuzz::ExpectOneLine(error, "popup settings");
  return 0;
}
