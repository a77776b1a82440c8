/*
 * Keeps the start point as a handle and resolves it afresh in Update, which refits the texture to
 * the distance between the start and the beam's own transform.
 */
#include "monsters/ElectroBeam.h"

#include "platform/LineRenderer.h"
#include "platform/Scene.h"

void ElectroBeam::Init(mg::Transform* startPoint) {
  _startPoint = startPoint ? startPoint->gameObject->handle() : mg::ObjectHandle{};
}

mg::Transform* ElectroBeam::startPoint() const {
  mg::GameObject* go = _startPoint.Get();
  return go ? &go->transform() : nullptr;
}

void ElectroBeam::Update() {
  mg::Transform* start = startPoint();
  // A zero or negative scale would break the division below.
  if (!line || !start || _textureLengthScale <= 0) return;
  const float length = mg::Distance(transform().position(), start->position());
  line->textureScale = {length / _textureLengthScale, 1};
  mg::Vec2 offset = line->textureOffset();
  offset.x -= scene().deltaTime() * _textureScrollSpeed;
  line->SetTextureOffset(offset);
}
