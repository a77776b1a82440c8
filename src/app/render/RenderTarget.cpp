/*
 * Finds out which depth format the window has, and keeps an off-screen colour and depth buffer
 * that can be blitted over a frame. The format found by Window is what Ensure needs to make its
 * buffers match that frame. Ensure must have succeeded before CopyTo, which blits at the size
 * Ensure recorded. Failure leaves the object empty, so Fits answers false. The GL calls need a
 * current context.
 */
#include "app/render/RenderTarget.h"

namespace mg {

FrameTarget FrameTarget::Window(int width, int height) {
  FrameTarget t;
  t.width = width;
  t.height = height;
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  // Older errors are drained first, so the check after the queries speaks only for them.
  while (glGetError() != GL_NO_ERROR) {
  }
  // Sizes may be asked only of attachments that exist.
  auto attached = [](GLenum which) {
    // A query that fails leaves this at GL_NONE, which counts as not attached.
    GLint object = GL_NONE;
    glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, which, GL_FRAMEBUFFER_ATTACHMENT_OBJECT_TYPE, &object);
    return object != GL_NONE;
  };
  GLint depth = 0, stencil = 0, type = 0;
  if (attached(GL_DEPTH)) {
    glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_DEPTH, GL_FRAMEBUFFER_ATTACHMENT_DEPTH_SIZE, &depth);
    glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_DEPTH, GL_FRAMEBUFFER_ATTACHMENT_COMPONENT_TYPE, &type);
  }
  if (attached(GL_STENCIL))
    glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_STENCIL, GL_FRAMEBUFFER_ATTACHMENT_STENCIL_SIZE, &stencil);
  if (glGetError() != GL_NO_ERROR) return t;  // a driver that cannot tell: nothing is kept
  // Only exact matches are named: depth 16 with stencil 8 leaves the format 0, which Ensure
  // refuses. At 32 bits the size is not enough, so the component type tells float from integer.
  if (depth == 24 && stencil == 8) t.depthFormat = GL_DEPTH24_STENCIL8;
  else if (depth == 24 && stencil == 0) t.depthFormat = GL_DEPTH_COMPONENT24;
  else if (depth == 16 && stencil == 0) t.depthFormat = GL_DEPTH_COMPONENT16;
  else if (depth == 32 && stencil == 0 && type == GL_FLOAT) t.depthFormat = GL_DEPTH_COMPONENT32F;
#ifdef GL_DEPTH_COMPONENT32
  else if (depth == 32 && stencil == 0) t.depthFormat = GL_DEPTH_COMPONENT32;  // desktop GL (software GL under X)
#endif
  else if (depth == 32 && stencil == 8 && type == GL_FLOAT) t.depthFormat = GL_DEPTH32F_STENCIL8;
  return t;
}

RenderTarget::~RenderTarget() { Release(); }

void RenderTarget::Release() {
  // Nothing made, nothing to tell the GL.
  if (fbo_) glDeleteFramebuffers(1, &fbo_);
  if (color_) glDeleteRenderbuffers(1, &color_);
  if (depth_) glDeleteRenderbuffers(1, &depth_);
  // With the names at zero, a second Release deletes nothing.
  fbo_ = color_ = depth_ = 0;
  width_ = height_ = 0;
  depthFormat_ = 0;
}

bool RenderTarget::Ensure(int width, int height, GLenum depthFormat) {
  if (fbo_ && width == width_ && height == height_ && depthFormat == depthFormat_) return true;
  Release();
  if (width <= 0 || height <= 0 || depthFormat == 0) return false;
  glGenRenderbuffers(1, &color_);
  glBindRenderbuffer(GL_RENDERBUFFER, color_);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
  glGenRenderbuffers(1, &depth_);
  glBindRenderbuffer(GL_RENDERBUFFER, depth_);
  glRenderbufferStorage(GL_RENDERBUFFER, depthFormat, width, height);
  glBindRenderbuffer(GL_RENDERBUFFER, 0);
  glGenFramebuffers(1, &fbo_);
  glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color_);
  // A packed format keeps depth and stencil in one renderbuffer, so it goes to the combined
  // attachment point.
  const bool withStencil = depthFormat == GL_DEPTH24_STENCIL8 || depthFormat == GL_DEPTH32F_STENCIL8;
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, withStencil ? GL_DEPTH_STENCIL_ATTACHMENT : GL_DEPTH_ATTACHMENT,
                            GL_RENDERBUFFER, depth_);
  const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  // Making new buffers ends with the window's framebuffer bound, so Bind has to follow before
  // drawing here.
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  if (!complete) {
    Release();
    return false;
  }
  width_ = width;
  height_ = height;
  depthFormat_ = depthFormat;
  return true;
}

bool RenderTarget::CopyTo(const FrameTarget& to) const {
  while (glGetError() != GL_NO_ERROR) {
  }
  glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo_);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, to.framebuffer);
  // Both rectangles are equal, so nothing is scaled, and GL allows only GL_NEAREST for depth. The
  // size in `to` is not read; Fits is the test for that.
  glBlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT,
                    GL_NEAREST);
  const bool ok = glGetError() == GL_NO_ERROR;
  glBindFramebuffer(GL_FRAMEBUFFER, to.framebuffer);
  return ok;
}

}  // namespace mg
