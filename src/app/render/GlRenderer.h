#pragma once
// The OpenGL renderer. Each frame it walks the scene and draws the sky, the
// models of the main camera's view, the effects and then every canvas. It
// needs a current OpenGL 3.3 core context (the window's) and keeps to what
// OpenGL ES 3.0 also has.
#include <memory>
#include <string>
#include <vector>

#include "app/render/IRenderer.h"
#include "app/render/RenderStyle.h"
#include "app/render/RenderTarget.h"
#include "app/render/SceneContents.h"

namespace mg {

class EffectsPass;
class UiPass;
class WorldPass;

class GlRenderer final : public IRenderer {
 public:
  struct Stats {
    int parts = 0;      // model parts drawn
    int particles = 0;  // live particles
    int uiQuads = 0;    // boxes, icons and glyphs
    bool sceneryKept = false;  // the scenery came from its kept picture
  };

  // nullptr and one line in `error` when a shader or a font cannot be had.
  static std::unique_ptr<GlRenderer> Create(std::string* error);
  ~GlRenderer() override;

  void Render(Scene& scene) override;
  bool Screenshot(const std::string& path, std::string* error) override;

  // Reads the frame last drawn: RGBA rows from the top, for checks in tests.
  std::vector<unsigned char> ReadPixels(int* width, int* height) const;

  RenderStyle style;
  const Stats& stats() const { return stats_; }

 private:
  GlRenderer();

  std::unique_ptr<WorldPass> world_;
  std::unique_ptr<EffectsPass> effects_;
  std::unique_ptr<UiPass> ui_;
  SceneContents contents_;
  FrameTarget window_;  // the window's framebuffer, looked at again when its size changes
  Stats stats_;
  int width_ = 0, height_ = 0;
};

}  // namespace mg
