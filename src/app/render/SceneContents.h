#pragma once
// What one walk over the scene finds for the renderer: the visible models,
// effects and the top-level canvases in their draw order. The lists are
// kept between frames so a warm renderer walks without allocating.
#include <vector>

namespace mg {

class Canvas;
class LineRenderer;
class ModelDesc;
class ParticleEffect;
class Scene;
class WeaponTrail;

class SceneContents {
 public:
  std::vector<ModelDesc*> models;
  std::vector<ParticleEffect*> particles;
  std::vector<LineRenderer*> lines;
  std::vector<WeaponTrail*> trails;
  // Top-level canvases, in draw order: by sortingOrder, equal orders in tree
  // order (the order presses are tried, last to first).
  std::vector<Canvas*> canvases;

  void Collect(Scene& scene);
};

}  // namespace mg
