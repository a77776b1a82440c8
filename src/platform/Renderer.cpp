/*
 * Keeps material floats in a map by name, but routes the opacity name to color.a, so fading by
 * name and setting the colour change the same number.
 */
#include "platform/Renderer.h"

#include "platform/Tween.h"

namespace mg {

void Renderer::SetFloat(const std::string& name, float value) {
  if (name == kOpacity) color.a = value;
  else floats_[name] = value;
}

float Renderer::GetFloat(const std::string& name) const {
  if (name == kOpacity) return color.a;
  auto it = floats_.find(name);
  return it == floats_.end() ? 0.0f : it->second;
}

bool Renderer::HasFloat(const std::string& name) const {
  // Opacity counts as present even if never set.
  return name == kOpacity || floats_.count(name) != 0;
}

Tween& DOFloat(Renderer& renderer, std::string name, float to, float duration) {
  Renderer* r = &renderer;
  return DOTween::To(
      renderer.gameObject->handle(), [r, name] { return r->GetFloat(name); },
      [r, name](float v) { r->SetFloat(name, v); }, to, duration);
}

}  // namespace mg
