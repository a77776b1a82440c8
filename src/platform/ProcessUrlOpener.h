#pragma once
// Opens web addresses with the desktop's opener (xdg-open), started directly
// with an argument list: no shell ever sees the address.
#include <string>

#include "platform/UrlOpener.h"

namespace mg {

class ProcessUrlOpener final : public UrlOpener {
 public:
  // `program` is looked up on PATH.
  explicit ProcessUrlOpener(std::string program = "xdg-open");

  // Starts the program and returns at once; the child is reaped in the
  // background. Anything but a web address is refused with a log line.
  void Open(const std::string& url) override;

  // http:// or https:// (any letter case), something after it, and no
  // spaces or control characters.
  static bool IsWebAddress(const std::string& url);

 private:
  std::string program_;
};

}  // namespace mg
