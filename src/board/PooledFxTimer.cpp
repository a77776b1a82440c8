#include "board/PooledFxTimer.h"

#include "platform/Pool.h"

void PooledFxTimer::OnEnable() { StartRoutine(ReturnLater()); }

mg::Routine PooledFxTimer::ReturnLater() {
  co_await mg::Wait(lifetime);
  // Deactivation ends this routine, so a despawned effect is never despawned twice.
  if (mg::Pool* pool = mg::Pool::Find(poolName)) pool->Despawn(gameObject);
  else gameObject->SetActive(false);
}
