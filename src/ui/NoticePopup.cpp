#include "ui/NoticePopup.h"

#include "platform/ui/Text.h"

void NoticePopup::InitData(const std::string& textData, float delayHide) {
  if (_textNotice) _textNotice->text = textData;
  _delayHide = delayHide;
}

void NoticePopup::OnShow() {
  BasePopup::OnShow();
  Hide(_delayHide);  // closes itself once it has been read
}
