/*
 * Walks the scene tree depth first and sorts its drawable components into one list per kind, then
 * orders the canvases. Collect empties the lists before Walk fills them from each root. They hold
 * bare pointers into the scene, so Collect must run again once components have gone.
 */
#include "app/render/SceneContents.h"

#include "platform/ModelDesc.h"
#include "platform/LineRenderer.h"
#include "platform/ParticleEffect.h"
#include "platform/Scene.h"
#include "platform/WeaponTrail.h"
#include "platform/ui/Canvas.h"

namespace mg {

namespace {

void Walk(const Transform& t, bool underCanvas, SceneContents& out) {
  const GameObject& go = *t.gameObject;
  // Returning before the children are reached hides the whole subtree of an inactive object.
  if (!go.activeSelf()) return;
  for (const auto& c : go.components()) {
    Component* comp = c.get();
    // The casts below are unchecked and rely on drawKind telling the true type.
    switch (comp->drawKind()) {
      case DrawKind::Model:
        if (auto* m = static_cast<ModelDesc*>(comp); m->visible) out.models.push_back(m);
        break;
      case DrawKind::Particles:
        if (auto* p = static_cast<ParticleEffect*>(comp); p->enabled()) out.particles.push_back(p);
        break;
      case DrawKind::Line:
        if (auto* l = static_cast<LineRenderer*>(comp); l->enabled()) out.lines.push_back(l);
        break;
      case DrawKind::Trail:
        if (auto* w = static_cast<WeaponTrail*>(comp); w->enabled()) out.trails.push_back(w);
        break;
      case DrawKind::Canvas:
        if (!underCanvas) out.canvases.push_back(static_cast<Canvas*>(comp));
        // Passed down by value, so nested canvases are left out while siblings of this object are
        // unaffected.
        underCanvas = true;
        break;
      default:
        break;
    }
  }
  for (Transform* child : t.children()) Walk(*child, underCanvas, out);
}

}  // namespace

void SceneContents::Collect(Scene& scene) {
  models.clear();
  particles.clear();
  lines.clear();
  trails.clear();
  canvases.clear();
  for (GameObject* root : scene.Roots()) Walk(root->transform(), false, *this);
  // A stable insertion sort: few canvases, and no scratch memory.
  for (size_t i = 1; i < canvases.size(); ++i)
    for (size_t j = i; j > 0 && canvases[j - 1]->sortingOrder > canvases[j]->sortingOrder; --j)
      std::swap(canvases[j - 1], canvases[j]);
}

}  // namespace mg
