#pragma once
// A group over a subtree of the user interface: fades it, lets presses pass
// through it, or makes its controls unresponsive.
#include "platform/GameObject.h"

namespace mg {

class CanvasGroup : public Component {
 public:
  static constexpr DrawKind kDrawKind = DrawKind::CanvasGroup;
  CanvasGroup() { SetDrawKind(kDrawKind); }
  float alpha = 1;
  // False: nothing in the subtree is hit by a press, so presses reach what is below.
  bool blocksRaycasts = true;
  // False: controls in the subtree ignore presses (which still stop there).
  bool interactable = true;

  // The product of the alphas of every group on the object and its ancestors,
  // each taken within 0..1.
  static float EffectiveAlpha(const GameObject& go);
  // No group on the object or above it has interactable off.
  static bool AllowsInteraction(const GameObject& go);
  // No group on the object itself has blocksRaycasts off.
  static bool LetsRaycastsIn(const GameObject& go);
};

}  // namespace mg
