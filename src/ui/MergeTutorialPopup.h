#pragma once
// The merge tutorial: a hand drags one monster onto its twin, they vanish in
// a burst and the merged form pops in; the loop runs while the popup is open.
// Only the confirm button marks the tutorial as done.
#include "platform/GameObject.h"
#include "platform/Routine.h"
#include "platform/Tween.h"
#include "ui/BasePopup.h"

namespace mg {
class RectTransform;
}

class MergeTutorialPopup : public BasePopup {
 public:
  static constexpr float kHandTime = 0.5f;
  static constexpr float kSlideTime = 1.0f;
  static constexpr float kPopTime = 0.3f;
  static constexpr float kPause = 2.0f;

  mg::RectTransform* _handTut = nullptr;
  mg::RectTransform* _monster01 = nullptr;
  mg::RectTransform* _monster02 = nullptr;
  mg::RectTransform* _pos01 = nullptr;
  mg::RectTransform* _monsterMerged = nullptr;
  mg::GameObject* _particleFx = nullptr;
  mg::TweenId mySequence;

  void OnShow() override;
  void OnHide() override;
  void OnClickConfirm();
  void CreateTweenTutSequence();
  mg::Routine ShowMergedMonster();
  bool animating() const;

 private:
  mg::RoutineId merged_ = 0;
};
