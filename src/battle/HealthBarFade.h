#pragma once
// The bar over a unit's head: a health slider that flashes when the health
// changes, a skill slider that fills as the cooldown runs, and fades of the
// whole bar.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "battle/HealthBarSystem.h"
#include "platform/GameObject.h"
#include "platform/Math.h"

namespace mg {
class CanvasGroup;
class Image;
class Slider;
}  // namespace mg

class HealthBarFade : public mg::Behaviour {
 public:
  // Set by the template. The sliders and the flash live on objects of their
  // own, so completing one widget's tweens leaves the others running.
  mg::Slider* barSlider = nullptr;
  mg::CanvasGroup* canvasGroup = nullptr;  // on the bar's own object
  std::vector<mg::GameObject*> stars;
  mg::Image* _innerHpBar = nullptr;
  mg::Slider* _skillSlider = nullptr;

  std::unique_ptr<HealthBarSystem> healthSystem;  // made by Init
  int32_t health = 0;  // the bar's own copy; not clamped

  int32_t Health() const { return health; }

  // Resets sliders, health, scale and flash for a (possibly reused) bar.
  void Init(int health, bool scaleByHp, bool showSkillBar);
  void Damaged(float dmg);
  void Heal(float dmg);
  void SetCurrentHp(int amount);
  void UpdateSkillSlider(float amount);
  void FadeIn(float fadeInTime);
  // `onFadeOutAction` runs at once, right after the fade has started.
  void FadeOut(float fadeOutTime, std::function<void()> onFadeOutAction);

  // Read-outs for dumps and tests.
  float healthValue() const;  // the health slider, 0..1
  float skillValue() const;   // the skill slider, 0..1
  float alpha() const;
  float scale() const;
  mg::Vec2 screenPosition() const;
  bool isFadeIn() const { return _isFadeIn; }
  bool isFadeOut() const { return _isFadeOut; }

  // A bar's size follows the hit points up to this many times the template's.
  static constexpr float kHpPerTemplateSize = 15.0f;
  static constexpr float kMaxScale = 1.5f;

 private:
  void SetHealth(float fraction);

  bool _isFadeIn = false;
  bool _isFadeOut = false;
};
