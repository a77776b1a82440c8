#pragma once
// Base of every popup: entry and exit animations and the show/hide events.
#include "platform/Event.h"
#include "platform/GameObject.h"
#include "ui/PopupType.h"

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

  void Show() override;
  virtual void OnShow();
  void Hide(float delay) override;
  virtual void OnHide();
  // The implementer adds the template fields (_container, _animationType, ...).
};
