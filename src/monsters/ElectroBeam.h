#pragma once
// The lightning line of the electro wizard: keeps its texture's density as
// the beam lengthens (one repeat per `_textureLengthScale` units) and scrolls
// the texture along it.
#include "platform/GameObject.h"

namespace mg {
class LineRenderer;
}

class ElectroBeam : public mg::Behaviour {
 public:
  mg::LineRenderer* line = nullptr;  // the line on the same object
  float _textureScrollSpeed = 4.0f;  // texture units per second
  float _textureLengthScale = 1.0f;  // units of beam per texture repeat; above 0

  void Init(mg::Transform* startPoint);
  void Update() override;
  mg::Transform* startPoint() const;

 private:
  mg::ObjectHandle _startPoint;
};
