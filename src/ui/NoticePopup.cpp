#include "ui/NoticePopup.h"

void NoticePopup::InitData(const std::string&, float delayHide) { _delayHide = delayHide; }
void NoticePopup::OnShow() { BasePopup::OnShow(); }
