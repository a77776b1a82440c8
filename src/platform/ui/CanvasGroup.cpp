/*
 * Combines the groups found on an object, and for alpha and interaction those on its ancestors
 * too. Held transitions are kept as tween ids and checked against the scene's tween engine when
 * asked, so nothing has to be told when one ends.
 */
#include "platform/ui/CanvasGroup.h"

#include <algorithm>

#include "platform/Scene.h"

namespace mg {

namespace {
template <class F>
void ForEachGroup(const GameObject& go, F f) {
  for (auto& c : go.components())
    if (auto* g = dynamic_cast<const CanvasGroup*>(c.get())) f(*g);
}
}  // namespace

void CanvasGroup::HoldDuring(TweenId transition) {
  const TweenEngine& tweens = scene().tweens();
  // Ended ids are dropped here, so the list doesn't grow with each transition.
  std::erase_if(transitions_, [&](TweenId id) { return !tweens.IsActive(id); });
  if (tweens.IsActive(transition)) transitions_.push_back(transition);
}

bool CanvasGroup::inTransition() const {
  const TweenEngine& tweens = scene().tweens();
  return std::any_of(transitions_.begin(), transitions_.end(), [&](TweenId id) { return tweens.IsActive(id); });
}

float CanvasGroup::EffectiveAlpha(const GameObject& go) {
  float product = 1;
  for (const Transform* t = &go.transform(); t; t = t->parent())
    ForEachGroup(*t->gameObject, [&](const CanvasGroup& g) {
      float a = g.alpha > 0 ? (g.alpha < 1 ? g.alpha : 1) : 0;  // NaN counts as 0
      // Nested groups multiply: 0.5 inside 0.5 gives 0.25.
      product *= a;
    });
  return product;
}

bool CanvasGroup::AllowsInteraction(const GameObject& go) {
  bool allowed = true;
  for (const Transform* t = &go.transform(); t && allowed; t = t->parent())
    ForEachGroup(*t->gameObject, [&](const CanvasGroup& g) { allowed = allowed && g.interactable && !g.inTransition(); });
  return allowed;
}

// Ancestors are not consulted: the hit walk comes down from the canvas and has already stopped at
// a blocking one.
bool CanvasGroup::LetsRaycastsIn(const GameObject& go) {
  bool lets = true;
  ForEachGroup(go, [&](const CanvasGroup& g) { lets = lets && g.blocksRaycasts; });
  return lets;
}

}  // namespace mg
