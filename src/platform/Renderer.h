#pragma once
// What a mesh draws with: a tint and the float properties of its own material
// instance. Each renderer owns its values, so fading one unit never fades its
// neighbours. "_Opacity" is the colour's alpha under its material name.
#include <map>
#include <string>

#include "platform/GameObject.h"
#include "platform/ui/Color.h"

namespace mg {

class Tween;

class Renderer : public Behaviour {
 public:
  static constexpr DrawKind kDrawKind = DrawKind::Renderer;
  Renderer() { SetDrawKind(kDrawKind); }
  static constexpr const char* kOpacity = "_Opacity";

  std::string mesh;  // the model part it draws
  Color color;

  // Unknown names read as 0 until set.
  void SetFloat(const std::string& name, float value);
  float GetFloat(const std::string& name) const;
  bool HasFloat(const std::string& name) const;
  // Every float but "_Opacity" (which lives in color.a), in name order.
  const std::map<std::string, float>& floats() const { return floats_; }

 private:
  std::map<std::string, float> floats_;
};

// Tweens one material float of the renderer from its current value, bound to
// the renderer's object: a destroyed object ends the tween untouched.
Tween& DOFloat(Renderer& renderer, std::string name, float to, float duration);

}  // namespace mg
