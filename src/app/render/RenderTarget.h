#pragma once
// Where a frame is drawn (`FrameTarget`: a framebuffer, its size and its depth
// format) and an off-screen picture with its depth (`RenderTarget`) that can be
// copied into a frame whole, depth included. A depth copy needs the same depth
// format on both sides, so the picture takes the frame's.
#include "app/render/Gl.h"

namespace mg {

struct FrameTarget {
  GLuint framebuffer = 0;  // 0: the window's
  int width = 0, height = 0;
  GLenum depthFormat = 0;  // the sized format of its depth buffer; 0: unknown

  // The window's framebuffer as it is now (a context must be current).
  static FrameTarget Window(int width, int height);
};

class RenderTarget {
 public:
  RenderTarget() = default;
  ~RenderTarget();
  RenderTarget(const RenderTarget&) = delete;
  RenderTarget& operator=(const RenderTarget&) = delete;

  // Makes it `width` × `height` with `depthFormat` (keeping it when it already
  // is); false when the format is unknown or the GL refuses the framebuffer.
  bool Ensure(int width, int height, GLenum depthFormat);
  void Bind() const { glBindFramebuffer(GL_FRAMEBUFFER, fbo_); }
  // Copies colour and depth into `to` and leaves it bound; false when the GL
  // refused the copy (the frame then holds nothing of it).
  bool CopyTo(const FrameTarget& to) const;

  bool Fits(const FrameTarget& frame) const {
    return fbo_ && frame.width == width_ && frame.height == height_ && frame.depthFormat == depthFormat_;
  }

 private:
  void Release();

  GLuint fbo_ = 0, color_ = 0, depth_ = 0;
  int width_ = 0, height_ = 0;
  GLenum depthFormat_ = 0;
};

}  // namespace mg
