/*
 * Holds the steps shared by the shooting units: aim points above a unit's feet, spawning from and
 * returning to the battle pool, and the arched flight. FlyArc builds its path with ArcMiddle and
 * hands the landing to the caller's callback, which has to return the object itself.
 */
#include "monsters/ShotFlight.h"

#include "battle/MonsterBase.h"
#include "platform/Pool.h"
#include "platform/Tween.h"

namespace ShotFlight {

mg::Vec3 Chest(const MonsterBase& unit) { return unit.transform().position() + mg::Vec3::Up() * kChestHeight; }
mg::Vec3 Head(const MonsterBase& unit) { return unit.transform().position() + mg::Vec3::Up() * kHeadHeight; }

mg::GameObject* Spawn(const std::string& name, mg::Vec3 at, mg::Quat rotation, float scale) {
  mg::Pool* pool = mg::Pool::Find(MonsterBase::kPool);
  mg::GameObject* go = pool ? pool->Spawn(name, at, rotation) : nullptr;
  if (go && scale > 0) go->transform().localScale = mg::Vec3::One() * scale;
  return go;
}

void Return(mg::GameObject& object) {
  if (mg::Pool* pool = mg::Pool::Find(MonsterBase::kPool)) pool->Despawn(&object);
  else object.SetActive(false);
}

mg::Vec3 ArcMiddle(mg::Vec3 start, mg::Vec3 aim) {
  const mg::Vec3 d = aim - start;
  // The lift grows with the square of the distance: 5 units give 0.08 * 25 = 2 units of height, 10
  // units give 8.
  return start + d * 0.5f + mg::Vec3::Up() * (kArcHeightPerSquaredUnit * mg::Dot(d, d));
}

void FlyArc(mg::Transform& t, mg::Vec3 aim, float speed, std::function<void()> landed) {
  const mg::Vec3 start = t.position();
  std::vector<mg::Vec3> path = {start, ArcMiddle(start, aim), aim};
  // SetSpeedBased makes the third argument a speed instead of a duration, and the linear ease
  // keeps it constant.
  mg::DOPath(t, std::move(path), speed, mg::PathType::CatmullRom, mg::PathMode::Full3D, kArcResolution)
      .SetSpeedBased()
      .SetEase(mg::Ease::Linear)
      .SetLookAt(kArcLookAhead, mg::Vec3::Back())
      .OnComplete(std::move(landed));
}

}  // namespace ShotFlight
