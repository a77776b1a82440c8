#pragma once
// A floating text ("+25"): each activation sets it a little left or right of
// where it was spawned, then lets it rise, bounce up in size and fade in. The
// template's timed end returns it to the pool.
#include "platform/GameObject.h"

namespace mg {
class CanvasGroup;
class Text;
}  // namespace mg

class HpText : public mg::Behaviour {
 public:
  mg::Text* hpText = nullptr;            // a child: the spawner places this object
  mg::CanvasGroup* _cvGroup = nullptr;   // on this object

  static constexpr float kRiseHeight = 200.0f;
  static constexpr float kRiseTime = 1.0f;
  static constexpr float kGrownScale = 1.2f;
  static constexpr float kGrowTime = 0.5f;
  static constexpr float kFadeInTime = 0.3f;
  static constexpr int kSpread = 50;  // canvas units either way

  void OnEnable() override;
};
