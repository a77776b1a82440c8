/*
 * Turns a unit's health changes into slider movement, a flash and whole-bar fades. Damaged and
 * Heal go to the HealthBarSystem, whose events call SetHealth with the new fraction; SetCurrentHp
 * calls it directly because the model's setter raises no event. Init has to come first, since it
 * makes that model. Tweens are keyed by the handle of the widget's object, which is how a later
 * call finds and ends the earlier ones.
 */
#include "battle/HealthBarFade.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/Handle.h"
#include "platform/Tween.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UiTweens.h"

namespace {

constexpr float kFlashTime = 0.1f;
constexpr float kSlideTime = 0.2f;

// The integer copy moves by the amount truncated toward zero; huge amounts
// and NaN must not make the conversion undefined, so work in 64 bits and hold
// the result at the 32-bit limits.
int32_t MovedBy(int32_t health, float amount, int sign) {
  int64_t step = 0;
  if (std::isnan(amount)) step = 0;
  else if (amount >= 4294967296.0f) step = int64_t{1} << 32;
  else if (amount <= -4294967296.0f) step = -(int64_t{1} << 32);
  else step = static_cast<int64_t>(amount);
  // A step cut to 2^32 is still wider than the whole 32-bit range, so it reaches the limit from
  // any start. An ordinary hit of 2.9 on a health of 10 takes 2 and leaves 8.
  const int64_t moved = int64_t{health} + sign * step;
  return static_cast<int32_t>(std::clamp<int64_t>(moved, std::numeric_limits<int32_t>::min(),
                                                  std::numeric_limits<int32_t>::max()));
}

}  // namespace

void HealthBarFade::Init(int hp, bool scaleByHp, bool showSkillBar) {
  // Full, unless there is no health to show: a bar of maximum 0 stays empty.
  const float full = hp > 0 ? 1.0f : 0.0f;
  if (barSlider) {
    // A slide left running by the bar's previous unit must not land on top.
    mg::DOTween::Kill(barSlider->gameObject->handle());
    barSlider->SetValue(full);
  }
  if (_skillSlider) {
    _skillSlider->SetValue(0);
    _skillSlider->gameObject->SetActive(showSkillBar);
  }

  health = hp;
  // A fresh model starts with no listeners, so a reused bar does not collect one more pair at each
  // Init.
  healthSystem = std::make_unique<HealthBarSystem>(static_cast<float>(hp));
  SetHealth(full);
  auto show = [this](HealthBarSystem* system) { SetHealth(system->GetHealthNormalized()); };
  healthSystem->OnDamaged.AddListener(this, "SetHealth", show);
  healthSystem->OnHealed.AddListener(this, "SetHealth", show);

  float f = 1;
  if (scaleByHp) {
    // A unit with 15 hit points gets the template's size, one with 6 gets 0.4 of it, and one with
    // 30 would get 2 but is held at 1.5.
    f = static_cast<float>(hp) / kHpPerTemplateSize;
    if (std::fabs(f) > kMaxScale) f = kMaxScale;
  }
  transform().localScale = mg::Vec3::One() * f;

  if (_innerHpBar) _innerHpBar->color.a = 0;
}

void HealthBarFade::SetHealth(float n) {
  if (!barSlider) return;
  // Finishing the running slide first makes the new one start from the last target, not from a
  // point halfway.
  mg::DOTween::Complete(barSlider->gameObject->handle());
  // The negated test sends NaN to the empty case too.
  if (!(n > 0)) {
    n = 0;  // an empty bar does not flash
  } else if (_innerHpBar) {
    mg::DOTween::Complete(_innerHpBar->gameObject->handle());
    mg::Ref<mg::Image> flash = _innerHpBar;
    // Up in 0.1 s and down in another 0.1 s, the flash takes as long as the slide. The Ref covers
    // an image that is gone when the first half ends.
    mg::DOFade(*_innerHpBar, 1, kFlashTime).OnComplete([flash] {
      if (mg::Image* img = flash.Get()) mg::DOFade(*img, 0, kFlashTime);
    });
  }
  mg::Slider* slider = barSlider;
  mg::DOTween::To(
      slider->gameObject->handle(), [slider] { return slider->value(); }, [slider](float v) { slider->SetValue(v); },
      n, kSlideTime);
}

// The slider moves through the model's OnDamaged event, while the bar's own copy is changed here
// without a floor: 10 health hit for 12.7 leaves the model at 0 and the copy at -2.
void HealthBarFade::Damaged(float dmg) {
  if (healthSystem) healthSystem->Damaged(dmg);
  health = MovedBy(health, dmg, -1);
}

void HealthBarFade::Heal(float dmg) {
  if (healthSystem) healthSystem->Heal(dmg);
  health = MovedBy(health, dmg, +1);
}

void HealthBarFade::SetCurrentHp(int amount) {
  health = amount;
  if (!healthSystem) return;
  healthSystem->SetHealth(static_cast<float>(amount));
  SetHealth(healthSystem->GetHealthNormalized());
}

void HealthBarFade::UpdateSkillSlider(float amount) {
  // The slider holds NaN as 0 and clamps the rest.
  if (_skillSlider) _skillSlider->SetValue(std::clamp(std::isnan(amount) ? 0.0f : amount, 0.0f, 1.0f));
}

void HealthBarFade::FadeIn(float fadeInTime) {
  // The flag makes repeated calls harmless to a fade already running or done; only FadeOut clears
  // it.
  if (_isFadeIn) return;
  _isFadeIn = true;
  _isFadeOut = false;
  if (!canvasGroup) return;
  mg::DOTween::Kill(canvasGroup->gameObject->handle());
  canvasGroup->alpha = 0;
  mg::DOFade(*canvasGroup, 1, fadeInTime);
}

// Fades from the current alpha, so it can cut into an unfinished FadeIn. A repeated call returns
// before the action, which therefore runs once per fade-out, even on a bar without a canvas group.
void HealthBarFade::FadeOut(float fadeOutTime, std::function<void()> onFadeOutAction) {
  if (_isFadeOut) return;
  _isFadeIn = false;
  _isFadeOut = true;
  if (canvasGroup) {
    mg::DOTween::Kill(canvasGroup->gameObject->handle());
    mg::DOFade(*canvasGroup, 0, fadeOutTime);
  }
  if (onFadeOutAction) onFadeOutAction();
}

float HealthBarFade::healthValue() const { return barSlider ? barSlider->value() : 0.0f; }

float HealthBarFade::skillValue() const { return _skillSlider ? _skillSlider->value() : 0.0f; }

float HealthBarFade::alpha() const { return canvasGroup ? canvasGroup->alpha : 1.0f; }

float HealthBarFade::scale() const { return gameObject->transform().localScale.x; }

mg::Vec2 HealthBarFade::screenPosition() const {
  const auto* rect = gameObject->GetComponent<mg::RectTransform>();
  return rect ? rect->GetScreenPosition() : mg::Vec2{};
}
