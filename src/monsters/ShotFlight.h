#pragma once
// What the shooting and casting kinds share: the points they aim at, pooled
// spawns and returns, and the arched flight (the family shooter and the
// archer fly the same arc).
#include <functional>
#include <string>

#include "platform/Math.h"

namespace mg {
class GameObject;
class Transform;
}  // namespace mg
class MonsterBase;

namespace ShotFlight {

constexpr float kChestHeight = 0.5f;
constexpr float kHeadHeight = 1.0f;
constexpr float kArcHeightPerSquaredUnit = 0.08f;
constexpr int kArcResolution = 10;
constexpr float kArcLookAhead = 0.01f;
// Squared distance within which a landing counts as a hit.
constexpr float kHitSquaredDistance = 0.5f;

mg::Vec3 Chest(const MonsterBase& unit);
mg::Vec3 Head(const MonsterBase& unit);

// An active object of the template from the battle pool at the point, or
// nullptr. A scale of 0 or less keeps the template's own.
mg::GameObject* Spawn(const std::string& name, mg::Vec3 at, mg::Quat rotation = mg::Quat::Identity(),
                      float scale = 0);
// Back to the battle pool (only switched off when there is none).
void Return(mg::GameObject& object);

// The arc's middle point: the squared length, so far shots arch much higher.
mg::Vec3 ArcMiddle(mg::Vec3 start, mg::Vec3 aim);
// Flies the object from where it stands to `aim` on the arc at `speed`
// units per second, turning along the path; `landed` runs at the end.
void FlyArc(mg::Transform& t, mg::Vec3 aim, float speed, std::function<void()> landed);

}  // namespace ShotFlight
