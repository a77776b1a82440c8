#pragma once
// A group over a subtree of the user interface: fades it, lets presses pass
// through it, or makes its controls unresponsive.
//
// It is also where the rule for transitions lives: a view switch or a popup's
// entry or exit hands its tween to the groups it moves (HoldDuring), and
// until that tween ends their controls take no presses, as if interactable
// were off. Nothing can then be pressed on a layer that is on its way in or
// out, whatever the button behind it would do.
#include <vector>

#include "platform/GameObject.h"
#include "platform/Tween.h"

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

  // The subtree takes no presses while `transition` (a tween or a sequence)
  // runs. Several may be held at once; a null one is ignored.
  void HoldDuring(TweenId transition);
  // One of the held transitions still runs.
  bool inTransition() const;

  // The product of the alphas of every group on the object and its ancestors,
  // each taken within 0..1.
  static float EffectiveAlpha(const GameObject& go);
  // No group on the object or above it has interactable off or is in a transition.
  static bool AllowsInteraction(const GameObject& go);
  // No group on the object itself has blocksRaycasts off.
  static bool LetsRaycastsIn(const GameObject& go);

 private:
  std::vector<TweenId> transitions_;
};

}  // namespace mg
