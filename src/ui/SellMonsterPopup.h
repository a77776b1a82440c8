#pragma once
// The sell tutorial: a hand drags a monster to the sale spot and coins rise
// from it; the loop runs while the popup is open. No flow of the game opens
// it (the board has no sale); the developer panel does.
#include "platform/GameObject.h"
#include "platform/Routine.h"
#include "platform/Tween.h"
#include "ui/BasePopup.h"

namespace mg {
class CanvasGroup;
class RectTransform;
}  // namespace mg

class SellMonsterPopup : public BasePopup {
 public:
  mg::RectTransform* _handTut = nullptr;
  mg::RectTransform* _monster01 = nullptr;
  mg::RectTransform* _pos01 = nullptr;
  mg::RectTransform* _pos02 = nullptr;
  mg::CanvasGroup* _coinCanvas = nullptr;
  mg::GameObject* _particleFx = nullptr;
  mg::TweenId mySequence;

  void OnShow() override;
  // Stops the loop entirely: the routine and the sequence that would start it again.
  void Hide(float delay) override;
  void OnClickConfirm();
  void CreateTweenTutSequence();
  mg::Routine ShowCoin();
  bool animating() const;

 private:
  mg::RoutineId coin_ = 0;
};
