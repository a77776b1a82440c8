/*
 * Runs a countdown that OnEnable refills, Update drains by the frame's time and Despawn ends.
 * Setting isDestroyed before the object is handed off keeps later Despawn calls idle until the
 * next activation. DestroyImmediate and Update share that path, while DespawnNow goes round it.
 */
#include "battle/AutoDestroy.h"

#include "platform/Pool.h"
#include "platform/Scene.h"

namespace {

void ReturnToPool(mg::GameObject* go) {
  if (mg::Pool* pool = mg::Pool::Find(AutoDestroy::kPool)) pool->Despawn(go);
  else go->SetActive(false);  // no pool (the scene is going): at least stop it
}

}  // namespace

void AutoDestroy::OnEnable() {
  isDestroyed = false;
  timeCounter = timeDestroy_;
}

void AutoDestroy::Update() {
  // Written as a negation so that a NaN lifetime also means no timed end.
  if (!(timeDestroy_ > 0) || isDestroyed || keepAlive) return;
  if (timeCounter > 0) timeCounter -= scene().deltaTime();
  if (timeCounter <= 0) Despawn();
}

void AutoDestroy::DestroyImmediate(float _delay) {
  keepAlive = false;
  timeCounter = _delay;
  Despawn();
}

void AutoDestroy::Despawn() {
  if (isDestroyed) return;
  isDestroyed = true;
  switch (despawnType) {
    case DespawnType::DESPAWN: ReturnToPool(gameObject); break;
    case DespawnType::DESTROY: scene().Destroy(gameObject); break;
    case DespawnType::DEACTIVE: gameObject->SetActive(false); break;
  }
}

void AutoDestroy::DespawnNow() { ReturnToPool(gameObject); }
