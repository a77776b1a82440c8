// The stored enemy level (store key FKJDNSF_MFDS): refused with a reason, or
// read into placements that write back to text reading the same.
#include "FuzzSupport.h"
#include "board/DataLevelToSave.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string problem;
  auto level = DataLevelToSave::FromString(fuzz::Text(data, size), &problem);
  if (!level) {
    fuzz::ExpectOneLine(problem, "stored level");
    return 0;
  }
  const std::string written = level->ToString();
  std::string again;
  auto reread = DataLevelToSave::FromString(written, &again);
  fuzz::Expect(reread.has_value(), "stored level", "its own text is refused: " + again);
  fuzz::Expect(reread->ToString() == written, "stored level", "does not read back the same: " + written);
  return 0;
}
