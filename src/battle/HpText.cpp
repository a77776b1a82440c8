#include "battle/HpText.h"

#include "platform/Random.h"
#include "platform/Scene.h"
#include "platform/Tween.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiTweens.h"

void HpText::OnEnable() {
  if (hpText) {
    mg::Random* random = scene().services().random;
    const int r = random ? random->Range(-kSpread, kSpread) : 0;
    mg::Transform& t = hpText->transform();
    // Earlier tweens end first, so a text reused before its rise has ended
    // still starts from the new place.
    mg::DOComplete(t);
    t.localPosition = {static_cast<float>(-r), 0, 0};
    mg::DOLocalMoveY(t, kRiseHeight, kRiseTime);
    mg::DOScale(t, kGrownScale, kGrowTime).SetEase(mg::Ease::OutBounce);
  }
  if (_cvGroup) {
    mg::DOTween::Complete(_cvGroup->gameObject->handle());
    _cvGroup->alpha = 0;
    mg::DOFade(*_cvGroup, 1, kFadeInTime);
  }
}
