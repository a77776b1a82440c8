#pragma once
// Random points around a centre, for the dragon's meteor rain.
#include "platform/Math.h"

namespace mg {
class Random;
}

class PoisonDiscSample {
 public:
  // A point `minRadius` to `maxRadius` from `origin`, in a direction made by
  // scaling a random disc point by the origin's own coordinates, component by
  // component. So an origin with x = 0 only ever gives points with x = 0.
  // Draws the disc point, then the distance.
  static mg::Vec2 RandomPointInAnnulus(mg::Vec2 origin, float minRadius, float maxRadius);
  static mg::Vec2 RandomPointInAnnulus(mg::Random& random, mg::Vec2 origin, float minRadius, float maxRadius);
};
