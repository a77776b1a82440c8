#include "platform/LineRenderer.h"

#include "platform/Scene.h"

namespace mg {

void LineRenderer::SetPosition(int index, Vec3 position) {
  if (index >= 0 && index < positionCount) positions_[static_cast<size_t>(index)] = position;
}

Vec3 LineRenderer::GetPosition(int index) const {
  if (index < 0 || index >= positionCount) return {};
  return positions_[static_cast<size_t>(index)];
}

void LineRenderer::SetScrollSpeed(Vec2 unitsPerSecond) {
  // Fold the scroll so far into the mark, so a new speed does not jump the texture.
  SetTextureOffset(textureOffset());
  scrollSpeed_ = unitsPerSecond;
}

Vec2 LineRenderer::textureOffset() const {
  float elapsed = static_cast<float>(scene().time() - markTime_);
  return offsetAtMark_ + scrollSpeed_ * elapsed;
}

void LineRenderer::SetTextureOffset(Vec2 offset) {
  offsetAtMark_ = offset;
  markTime_ = scene().time();
}

}  // namespace mg
