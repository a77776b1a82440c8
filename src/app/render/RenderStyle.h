#pragma once
// The look of the 3D view: the sky behind it, the sun and the ambient light.
#include "platform/Math.h"
#include "platform/ui/Color.h"

namespace mg {

struct RenderStyle {
  Color skyTop{0.42f, 0.74f, 0.98f};
  Color skyBottom{0.82f, 0.94f, 1.0f};
  Vec3 towardsSun = Normalized(Vec3{-0.45f, 0.85f, -0.35f});
  Color sun{0.80f, 0.77f, 0.70f};
  Color skyAmbient{0.52f, 0.58f, 0.70f};
  Color groundAmbient{0.36f, 0.33f, 0.30f};
  float fogStart = 18, fogEnd = 60;  // distances from the camera
  float shadowStrength = 0.42f;
};

}  // namespace mg
