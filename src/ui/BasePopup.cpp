#include "ui/BasePopup.h"

void BasePopup::Show() { onShowEvent.Invoke(this); }
void BasePopup::OnShow() {}
void BasePopup::Hide(float) { OnHide(); }
void BasePopup::OnHide() { onHideEvent.Invoke(this); }
