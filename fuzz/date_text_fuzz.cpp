// The date text "MM/dd/yyyy HH:mm:ss": a text is either refused or read as
// exactly the date it writes back.
#include "FuzzSupport.h"
#include "platform/DateTime.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text = fuzz::Text(data, size);
  auto date = mg::DateTime::Parse(text);
  if (date) fuzz::Expect(date->ToText() == text, "date text", "\"" + text + "\" reads as " + date->ToText());
  return 0;
}
