/*
 * Turns the pointer's state into presses, drags, clicks and scrolls. Hit testing collects the
 * top-level canvases in draw order, walks them from the top one down for a graphic, then climbs
 * from that graphic to the control that answers. Update runs that test when the button goes down
 * and again on release, and carries the press between frames in pressed_, scroll_, pressStart_ and
 * scrolling_. A press belongs either to a control or, once it has moved far enough, to a scroll
 * view. The one focused input field is tracked here as well, so that a new focus ends the old
 * edit.
 */
#include "platform/ui/EventSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Selectable.h"

namespace mg {

// A scene's event system: the last one woken, until it goes.
class SceneEventSystem {
 public:
  explicit SceneEventSystem(Scene&) {}
  EventSystem* live = nullptr;
};

namespace {

// Top-level canvases under t (a canvas inside another is part of it).
void CollectCanvases(const Transform& t, std::vector<Canvas*>& out) {
  if (!t.gameObject->activeSelf()) return;
  if (Canvas* c = t.gameObject->GetComponent<Canvas>()) {
    out.push_back(c);
    return;
  }
  for (Transform* child : t.children()) CollectCanvases(*child, out);
}

// Depth-first in draw order; the last hit found is the topmost.
void HitWalk(const Transform& t, Vec2 screen, Graphic*& top) {
  const GameObject& go = *t.gameObject;
  // Returning here skips the children too, so an inactive object or a non-blocking group removes
  // its whole subtree from hit testing.
  if (!go.activeSelf() || !CanvasGroup::LetsRaycastsIn(go)) return;
  // A viewport clips its content: outside it nothing beneath is hit.
  if (auto* view = go.GetComponent<ScrollRect>(); view && view->enabled()) {
    Rect r = RectTransform::ScreenRectOf(t);
    if (r.empty() || !r.Contains(screen)) return;
  }
  for (auto& c : go.components()) {
    auto* g = dynamic_cast<Graphic*>(c.get());
    if (!g || !g->enabled() || !g->raycastTarget) continue;
    Rect r = RectTransform::ScreenRectOf(t);
    if (!r.empty() && r.Contains(screen)) top = g;
  }
  // Children come after the object's own graphics and in sibling order, so a later hit overwrites
  // what it is drawn over.
  for (Transform* child : t.children()) HitWalk(*child, screen, top);
}

ScrollRect* ScrollViewAbove(const Transform& hit) {
  for (const Transform* t = &hit; t; t = t->parent())
    if (auto* s = t->gameObject->GetComponent<ScrollRect>(); s && s->isActiveAndEnabled()) return s;
  return nullptr;
}

// Stops at the nearest active, enabled control without asking whether it is interactable;
// ControlAt decides that, so a control that is off still absorbs the press instead of passing it
// to one further up.
Selectable* AnsweringControl(const Transform& hit) {
  for (const Transform* t = &hit; t; t = t->parent())
    for (auto& c : t->gameObject->components())
      if (auto* s = dynamic_cast<Selectable*>(c.get()); s && s->isActiveAndEnabled()) return s;
  return nullptr;
}

}  // namespace

EventSystem* EventSystem::Current() { return Scene::Current()->System<SceneEventSystem>().live; }

void EventSystem::Awake() { scene().System<SceneEventSystem>().live = this; }

void EventSystem::OnDestroy() {
  EventSystem*& live = scene().System<SceneEventSystem>().live;
  // An older event system that goes after a newer one woke must not clear the newer one.
  if (live == this) live = nullptr;
}

std::vector<Canvas*> EventSystem::CanvasesInDrawOrder() const {
  std::vector<Canvas*> canvases;
  for (GameObject* root : scene().Roots()) CollectCanvases(root->transform(), canvases);
  // The sort must be stable: canvases with equal orders keep the root order they were collected
  // in.
  std::stable_sort(canvases.begin(), canvases.end(),
                   [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
  return canvases;
}

Graphic* EventSystem::RaycastAt(Vec2 screen) const {
  auto canvases = CanvasesInDrawOrder();
  // Goes backwards, from the canvas drawn last, so the first hit is the topmost.
  for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
    Graphic* top = nullptr;
    HitWalk((*it)->transform(), screen, top);
    if (top) return top;
  }
  return nullptr;
}

Selectable* EventSystem::ControlAt(Vec2 screen) const {
  Graphic* hit = RaycastAt(screen);
  if (!hit) return nullptr;
  Selectable* control = AnsweringControl(hit->transform());
  return control && control->IsInteractable() ? control : nullptr;
}

std::vector<Selectable*> EventSystem::ReachableControls() const {
  const Screen& screen = scene().services().screen;
  Rect window{0, 0, static_cast<float>(screen.width), static_cast<float>(screen.height)};
  std::vector<Selectable*> out;
  for (Canvas* canvas : CanvasesInDrawOrder()) {
    std::vector<Selectable*> controls;
    canvas->gameObject->GetComponentsInChildren<Selectable>(controls);
    for (Selectable* s : controls) {
      if (!s->isActiveAndEnabled() || !(CanvasGroup::EffectiveAlpha(*s->gameObject) > 0)) continue;
      Rect r = RectTransform::ScreenRectOf(s->transform());
      if (r.empty() || !window.Contains(r.center())) continue;
      // Asking ControlAt applies the real press rules: a control that is covered, clipped by a
      // viewport or not interactable at its centre is left out.
      if (ControlAt(r.center()) == s) out.push_back(s);
    }
  }
  return out;
}

bool EventSystem::TransitionRunning() const {
  std::vector<CanvasGroup*> groups;
  for (Canvas* canvas : CanvasesInDrawOrder()) {
    groups.clear();
    canvas->gameObject->GetComponentsInChildren<CanvasGroup>(groups);
    for (const CanvasGroup* g : groups)
      if (g->inTransition()) return true;
  }
  return false;
}

InputField* EventSystem::focusedField() const {
  InputField* f = focused_.Get();
  // The field can lose its focus by itself, for instance when disabled, while focused_ still
  // refers to it, hence the second check.
  return f && f->isFocused() ? f : nullptr;
}

void EventSystem::SetFocus(InputField* field) {
  InputField* before = focusedField();
  // Stored before the old field is deactivated, so listeners of its onEndEdit already see the new
  // field as focused.
  focused_ = field;
  if (before && before != field) before->DeactivateInputField();
}

void EventSystem::Update() {
  Input& input = scene().input();
  Vec2 at = input.mousePosition();
  if (input.GetMouseButtonDown()) {
    Graphic* hit = RaycastAt(at);
    pointerOverUI_ = hit != nullptr;
    scroll_ = hit ? ScrollViewAbove(hit->transform()) : nullptr;
    scrolling_ = false;
    pressStart_ = at;
    Selectable* target = ControlAt(at);
    InputField* editing = focusedField();
    // Runs before the new control gets its press, so the edit has ended by then. A press on empty
    // space, where target is null, ends it too.
    if (editing && editing != target) editing->DeactivateInputField();
    pressed_ = target;
    if (target) target->PointerDown(at);
  } else if (input.GetMouseButton()) {
    ScrollRect* view = scroll_.Get();
    // The distance is in pixels; UnitsPerPixel converts it before the comparison with the
    // threshold.
    if (view && !scrolling_ && std::hypot(at.x - pressStart_.x, at.y - pressStart_.y) * view->UnitsPerPixel() > ScrollRect::kDragThreshold) {
      // The press became a scroll: the control it began on lets go without a click.
      if (Selectable* s = pressed_.Get()) s->PointerUp(at, false);
      // Cleared so that the release further down cannot click the control.
      pressed_ = {};
      scrolling_ = true;
      // The drag begins where the press did, not where the threshold was crossed, and the current
      // point follows in the same frame.
      view->BeginDrag(pressStart_);
    }
    if (scrolling_ && view) view->Drag(at);
    else if (Selectable* s = pressed_.Get()) s->PointerDrag(at);
  } else if (!input.GetMouseButtonUp()) {
    pointerOverUI_ = false;
  }
  // A separate test, not another else: a press and its release can fall in the same frame, and
  // both must be handled.
  if (input.GetMouseButtonUp()) {
    if (ScrollRect* view = scroll_.Get(); view && scrolling_) {
      view->Drag(at);
      view->EndDrag();
    } else if (view && std::hypot(at.x - pressStart_.x, at.y - pressStart_.y) * view->UnitsPerPixel() > ScrollRect::kDragThreshold) {
      // Moved that far between two frames: still a scroll, not a press.
      if (Selectable* s = pressed_.Get()) s->PointerUp(at, false);
      pressed_ = {};
    }
    // Counts as a click only if the release point still resolves to the control the press began
    // on. After a scroll pressed_ is empty and nothing is told.
    if (Selectable* s = pressed_.Get()) s->PointerUp(at, ControlAt(at) == s);
    pressed_ = {};
    scroll_ = {};
    scrolling_ = false;
  }
}

}  // namespace mg
