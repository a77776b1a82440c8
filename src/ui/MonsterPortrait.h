#pragma once
// A form's portrait drawn from its model: the model's parts seen from the
// front at rest (idle pose), each part one flat shape in its colour with a
// darker rim, nearest on top, fitted into the image's rectangle on a clear
// background; or the same outline in one colour, the silhouette of a form
// not yet obtained. The image keeps the sprite name ("portrait/<id>",
// "silhouette/<id>") that a dump reports; the shapes are child images.
#include <cstdint>

#include "platform/GameObject.h"

namespace mg {
class Image;
}

class MonsterPortrait : public mg::Behaviour {
 public:
  // Shows form `formId` on `image` (adding this component when missing).
  static void Apply(mg::Image* image, int32_t formId, bool silhouette);

  int32_t formId() const { return formId_; }
  bool silhouette() const { return silhouette_; }

 private:
  void Build(int32_t formId, bool silhouette);
  int32_t formId_ = -1;
  bool silhouette_ = false;
};
