#pragma once
// Opens web addresses in a new browser tab, after the checks every opener shares.
#include <string>

#include "platform/UrlOpener.h"

namespace mg {

class TabUrlOpener final : public UrlOpener {
 protected:
  void Launch(const std::string& url) override;
};

}  // namespace mg
