/*
 * Draws a frame by collecting the scene's contents once and handing them to three passes in turn:
 * world, effects, then interface, so that later passes land on top. Create sets the passes up and
 * yields no renderer if one of them fails. Render stores the frame's size, and ReadPixels and
 * Screenshot use that size to read the back buffer, so they need a Render before them and must run
 * before the frame is presented.
 */
#include "app/render/GlRenderer.h"

#include <cstdio>

#include <stb_image_write.h>

#include "app/render/EffectsPass.h"
#include "app/render/Gl.h"
#include "app/render/UiPass.h"
#include "app/render/WorldPass.h"
#include "platform/Camera.h"
#include "platform/Scene.h"

#ifndef MERGELING_FONT_DIR
#define MERGELING_FONT_DIR "/usr/share/fonts/truetype/dejavu"
#endif

namespace mg {

GlRenderer::GlRenderer()
    : world_(std::make_unique<WorldPass>()), effects_(std::make_unique<EffectsPass>()), ui_(std::make_unique<UiPass>()) {}

GlRenderer::~GlRenderer() = default;

std::unique_ptr<GlRenderer> GlRenderer::Create(std::string* error) {
  std::unique_ptr<GlRenderer> r(new GlRenderer());
  // The || chain stops at the first pass that fails, so a later pass cannot overwrite its message.
  if (!r->world_->Init(error) || !r->effects_->Init(error) || !r->ui_->Init(MERGELING_FONT_DIR, error)) return nullptr;
  return r;
}

void GlRenderer::Render(Scene& scene) {
  const Screen& screen = scene.services().screen;
  width_ = screen.width;
  height_ = screen.height;
  glViewport(0, 0, width_, height_);
  if (window_.width != width_ || window_.height != height_) window_ = FrameTarget::Window(width_, height_);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glClearColor(style.skyBottom.r, style.skyBottom.g, style.skyBottom.b, 1);
#if MERGELING_WEB
  glClearDepthf(1.0f);  // OpenGL ES has only the float form
#else
  glClearDepth(1.0);
#endif
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

  contents_.Collect(scene);
  // Reset each frame, so without a main camera the part and particle counts read zero instead of
  // the last frame's.
  stats_ = {};
  if (const Camera* camera = scene.mainCamera()) {
    stats_.parts = world_->Draw(contents_, *camera, style, window_);
    stats_.sceneryKept = world_->keptScenery();
    stats_.particles = effects_->Draw(contents_, scene, *camera);
  } else {
    // Without a camera there is no view to place models or effects in, but the sky and the
    // canvases are still drawn.
    world_->DrawSky(style);
  }
  stats_.uiQuads = ui_->Draw(contents_, scene);
  glBindVertexArray(0);
}

std::vector<unsigned char> GlRenderer::ReadPixels(int* width, int* height) const {
  *width = width_;
  *height = height_;
  std::vector<unsigned char> rows(static_cast<size_t>(width_) * static_cast<size_t>(height_) * 4);
  // Before the first Render both sizes are 0, and Screenshot takes the empty result as nothing
  // drawn.
  if (rows.empty()) return rows;
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadBuffer(GL_BACK);
  glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
  // GL's rows start at the bottom; images start at the top. The frame is opaque.
  size_t stride = static_cast<size_t>(width_) * 4;
  std::vector<unsigned char> flipped(rows.size());
  for (int y = 0; y < height_; ++y) {
    // For a height of 3, output rows 0, 1 and 2 come from rows 2, 1 and 0.
    const unsigned char* from = &rows[static_cast<size_t>(height_ - 1 - y) * stride];
    unsigned char* to = &flipped[static_cast<size_t>(y) * stride];
    for (size_t i = 0; i < stride; i += 4) {
      to[i] = from[i];
      to[i + 1] = from[i + 1];
      to[i + 2] = from[i + 2];
      to[i + 3] = 255;
    }
  }
  return flipped;
}

bool GlRenderer::Screenshot(const std::string& path, std::string* error) {
  int w = 0, h = 0;
  std::vector<unsigned char> pixels = ReadPixels(&w, &h);
  if (pixels.empty()) {
    *error = "cannot take a screenshot: nothing has been drawn yet";
    return false;
  }
  // Written aside and moved into place, so a failed write leaves an older file whole.
  std::string temp = path + ".tmp";
  if (!stbi_write_png(temp.c_str(), w, h, 4, pixels.data(), w * 4)) {
    std::remove(temp.c_str());
    *error = "cannot write the screenshot " + path;
    return false;
  }
  if (std::rename(temp.c_str(), path.c_str()) != 0) {
    std::remove(temp.c_str());
    *error = "cannot write the screenshot " + path;
    return false;
  }
  return true;
}

}  // namespace mg
