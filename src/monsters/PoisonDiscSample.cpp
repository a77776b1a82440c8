/*
 * Draws a random point around an origin; the shorter overload passes the scene services' generator
 * to the full one.
 */
#include "monsters/PoisonDiscSample.h"

#include "platform/Random.h"
#include "platform/Scene.h"

mg::Vec2 PoisonDiscSample::RandomPointInAnnulus(mg::Vec2 origin, float minRadius, float maxRadius) {
  return RandomPointInAnnulus(*mg::Svc().random, origin, minRadius, maxRadius);
}

mg::Vec2 PoisonDiscSample::RandomPointInAnnulus(mg::Random& random, mg::Vec2 origin, float minRadius,
                                                float maxRadius) {
  const mg::Vec2 q = random.InsideUnitCircle();
  const mg::Vec2 direction = mg::Normalized(mg::Vec2{q.x * origin.x, q.y * origin.y});
  // With a direction of unit length r is the distance: radii 2 and 5 give 2 to 5 units.
  const float r = random.Range(minRadius, maxRadius);
  return origin + direction * r;
}
