#pragma once
// Opens an external address in the device's browser or store.
#include <string>

namespace mg {

class UrlOpener {
 public:
  virtual ~UrlOpener() = default;
  virtual void Open(const std::string& url) = 0;
};

}  // namespace mg
