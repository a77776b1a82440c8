#pragma once
// A short message that closes itself.
#include <string>

#include "ui/BasePopup.h"

namespace mg {
class Text;
}

class NoticePopup : public BasePopup {
 public:
  mg::Text* _textNotice = nullptr;
  float _delayHide = 1.5f;

  void InitData(const std::string& textData, float delayHide);
  void OnShow() override;
};
