#pragma once
// Keeps a user-interface element (or a scene object) over a point of the 3D
// scene: a bar stays just above its unit's head as the unit walks.
#include "platform/GameObject.h"
#include "platform/Handle.h"

namespace mg {
class RectTransform;
}

class UIObjectFollow3DObj : public mg::Behaviour {
 public:
  mg::ObjectHandle target;  // the point followed; empty or gone: stay put
  float offsetY = 0.5f;     // above the target, in world units
  bool isUIObject = true;   // place through the main camera's projection

  // Placed in the routines step, after the units have walked and animated
  // this frame, so the element sits on the point the frame shows.
  void OnEnable() override;
  void Follow();

 private:
  mg::Routine FollowEveryFrame();
  mg::RectTransform* rect_ = nullptr;  // its own rectangle, looked up once: this runs every frame
};
