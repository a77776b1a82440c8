#pragma once
// Base of every popup: entry and exit animations and the show/hide events.
// While either animation runs (and through the delay before an exit), the
// popup takes no presses: its group holds the animation as a transition.
#include "platform/Ease.h"
#include "platform/Event.h"
#include "platform/GameObject.h"
#include "platform/Math.h"
#include "platform/Tween.h"
#include "ui/PopupType.h"

namespace mg {
class CanvasGroup;
class RectTransform;
}  // namespace mg

class BasePopup;
using MyBasePopupEvent = mg::Event<BasePopup*>;

class IPopupAction {
 public:
  virtual ~IPopupAction() = default;
  virtual void Show() = 0;
  virtual void Hide(float delay) = 0;
};

class BasePopup : public mg::Behaviour, public IPopupAction {
 public:
  enum class AnimationType { SCALE, MOVE_HORIZONTAL, MOVE_VERTICAL, FADE };

  PopupType type = PopupType::NOTICE_POPUP;
  MyBasePopupEvent onShowEvent;
  MyBasePopupEvent onHideEvent;

  // Set by the template.
  mg::RectTransform* _container = nullptr;  // what moves or scales
  AnimationType _animationType = AnimationType::SCALE;
  mg::Vec3 _endAmount;                      // resting place: x for horizontal, y for vertical moves
  mg::CanvasGroup* _canvasGroup = nullptr;  // what fades, and holds the animations
  float _showTime = 0;
  float _hideTime = 0;
  mg::Ease _easeShow = mg::Ease::Linear;
  mg::Ease _easeHide = mg::Ease::Linear;

  void Show() override;
  virtual void OnShow();
  void Hide(float delay) override;
  virtual void OnHide();
  // Whether the back key (Escape) may close it now. The reward screens say
  // no until their reward is claimed, so that it is never skipped.
  virtual bool ClosesOnBack() const { return true; }

 private:
  // Starts `tween` as the running animation, held by the popup's group.
  void Animate(mg::Tween& tween);

  // The entry or exit animation running now. Starting one ends the other, so
  // a hide during the entry wins and OnShow/OnHide run at most once each.
  mg::TweenId _animation;
};

const char* AnimationTypeName(BasePopup::AnimationType type);
bool ParseAnimationType(const std::string& name, BasePopup::AnimationType& out);
