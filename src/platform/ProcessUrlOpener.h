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

  // How many children started by any opener have not been reaped yet.
  static int Unreaped();

 protected:
  // Starts the program with the checked address as its only argument and
  // returns at once; the child is reaped in the background.
  void Launch(const std::string& url) override;

 private:
  std::string program_;
};

}  // namespace mg
