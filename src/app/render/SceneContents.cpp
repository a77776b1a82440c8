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
  if (!go.activeSelf()) return;
  for (const auto& c : go.components()) {
    Component* comp = c.get();
    if (auto* m = dynamic_cast<ModelDesc*>(comp)) {
      if (m->visible) out.models.push_back(m);
    } else if (auto* p = dynamic_cast<ParticleEffect*>(comp)) {
      if (p->enabled()) out.particles.push_back(p);
    } else if (auto* l = dynamic_cast<LineRenderer*>(comp)) {
      if (l->enabled()) out.lines.push_back(l);
    } else if (auto* w = dynamic_cast<WeaponTrail*>(comp)) {
      if (w->enabled()) out.trails.push_back(w);
    } else if (auto* cv = dynamic_cast<Canvas*>(comp)) {
      if (!underCanvas) out.canvases.push_back(cv);
      underCanvas = true;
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
