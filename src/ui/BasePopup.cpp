/*
 * Runs a popup's entry and exit as one tween at a time. Show and Hide each kill the running tween,
 * build the one for the popup's animation type and hand it to Animate, which remembers its id and
 * blocks presses. The tween's completion then calls OnShow or OnHide, and OnHide raises the hide
 * event.
 */
#include "ui/BasePopup.h"

#include <array>
#include <string>
#include <utility>

#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiTweens.h"

namespace {

// Both name functions read this table, so a new animation type needs a row here and a larger array
// size.
constexpr std::array<std::pair<BasePopup::AnimationType, const char*>, 4> kAnimationNames{{
    {BasePopup::AnimationType::SCALE, "SCALE"},
    {BasePopup::AnimationType::MOVE_HORIZONTAL, "MOVE_HORIZONTAL"},
    {BasePopup::AnimationType::MOVE_VERTICAL, "MOVE_VERTICAL"},
    {BasePopup::AnimationType::FADE, "FADE"},
}};

}  // namespace

const char* AnimationTypeName(BasePopup::AnimationType type) {
  for (auto& [t, name] : kAnimationNames)
    if (t == type) return name;
  return "SCALE";
}

// On an unknown name `out` keeps its value, so a caller can set a default beforehand.
bool ParseAnimationType(const std::string& name, BasePopup::AnimationType& out) {
  for (auto& [t, n] : kAnimationNames) {
    if (name == n) {
      out = t;
      return true;
    }
  }
  return false;
}

void BasePopup::Show() {
  // Listeners hear of the show before the widget is put at its starting state; OnShow comes only
  // after the entry has finished.
  onShowEvent.Invoke(this);
  _animation.Kill();
  const mg::Screen& screen = scene().services().screen;
  mg::Tween* tween = nullptr;
  switch (_animationType) {
    case AnimationType::SCALE:
      if (!_container) break;
      _container->transform().localScale = mg::Vec3::Zero();
      tween = &mg::DOScale(_container->transform(), 1.0f, _showTime);
      break;
    case AnimationType::MOVE_HORIZONTAL:
      if (!_container) break;
      // The entry starts three screen widths to the side: on a screen 1080 wide, x goes from 3240
      // to `_endAmount.x`.
      _container->anchoredPosition = {3.0f * static_cast<float>(screen.width), 0};
      tween = &mg::DOAnchorPosX(*_container, _endAmount.x, _showTime);
      break;
    case AnimationType::MOVE_VERTICAL:
      if (!_container) break;
      _container->anchoredPosition = {0, 3.0f * static_cast<float>(screen.height)};
      tween = &mg::DOAnchorPosY(*_container, _endAmount.y, _showTime);
      break;
    case AnimationType::FADE:
      if (!_canvasGroup) break;
      _canvasGroup->alpha = 0;
      tween = &mg::DOFade(*_canvasGroup, 1.0f, _showTime);
      break;
  }
  if (!tween) {
    // A template without the widget its animation needs: show without animating.
    mg::Log::Error(std::string(PopupTypeName(type)) + ": no widget for the " +
                   AnimationTypeName(_animationType) + " animation");
    OnShow();
    return;
  }
  tween->SetEase(_easeShow).OnComplete([this] {
    // The id is cleared first, so a Hide called from OnShow does not kill the tween that is just
    // completing.
    _animation = {};
    OnShow();
  });
  Animate(*tween);
}

void BasePopup::OnShow() {}

void BasePopup::Hide(float delay) {
  _animation.Kill();
  const mg::Screen& screen = scene().services().screen;
  mg::Tween* tween = nullptr;
  switch (_animationType) {
    case AnimationType::SCALE:
      if (_container) tween = &mg::DOScale(_container->transform(), 0.0f, _hideTime);
      break;
    case AnimationType::MOVE_HORIZONTAL:
      if (_container)
        tween = &mg::DOAnchorPosX(*_container, 3.0f * static_cast<float>(screen.width), _hideTime);
      break;
    case AnimationType::MOVE_VERTICAL:
      if (_container)
        tween = &mg::DOAnchorPosY(*_container, 3.0f * static_cast<float>(screen.height), _hideTime);
      break;
    case AnimationType::FADE:
      if (_canvasGroup) tween = &mg::DOFade(*_canvasGroup, 0.0f, _hideTime);
      break;
  }
  // OnHide must still be reached through a tween's completion when the widget is absent, as that
  // is what raises onHideEvent.
  if (!tween) {
    // Still honour the delay, so callers see the same timing.
    tween = &mg::DOTween::To(
        gameObject->handle(), [] { return 0.0f; }, [](float) {}, 1.0f, 0.0f);
  }
  tween->SetDelay(delay).SetEase(_easeHide).OnComplete([this] {
    _animation = {};
    OnHide();
  });
  Animate(*tween);
}

void BasePopup::Animate(mg::Tween& tween) {
  _animation = tween.id();
  // Uses the template's group, else one already on the object, else a new one, so there is always
  // a group to hold the presses.
  mg::CanvasGroup* group = _canvasGroup ? _canvasGroup : gameObject->GetComponent<mg::CanvasGroup>();
  if (!group) group = gameObject->AddComponent<mg::CanvasGroup>();
  group->HoldDuring(_animation);
}

void BasePopup::OnHide() { onHideEvent.Invoke(this); }
