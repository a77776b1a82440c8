#pragma once
// An off-screen picture with its depth: colour and depth renderbuffers on one
// framebuffer, resized on demand. Two of them share formats, so one can be
// copied into the other whole, depth included (a blit between a target of
// ours and the window's own framebuffer could not count on that).
#include <epoxy/gl.h>

namespace mg {

class RenderTarget {
 public:
  RenderTarget() = default;
  ~RenderTarget();
  RenderTarget(const RenderTarget&) = delete;
  RenderTarget& operator=(const RenderTarget&) = delete;

  // Makes it `width` × `height` (keeping it when it already is); false when the
  // GL refuses the framebuffer.
  bool Ensure(int width, int height);
  void Bind() const { glBindFramebuffer(GL_FRAMEBUFFER, fbo_); }
  // Copies colour, and depth when `depth`, into `to` (0: the window's framebuffer,
  // colour only), then leaves `to` bound.
  void CopyTo(GLuint to, bool depth) const;

  GLuint framebuffer() const { return fbo_; }
  int width() const { return width_; }
  int height() const { return height_; }

 private:
  void Release();

  GLuint fbo_ = 0, color_ = 0, depth_ = 0;
  int width_ = 0, height_ = 0;
};

}  // namespace mg
