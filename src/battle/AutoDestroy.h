#pragma once
// Ends a pooled object's life a fixed time after each activation: back to the
// pool, destroyed, or merely deactivated, as its template chooses.
#include <cstdint>

#include "platform/GameObject.h"

class AutoDestroy : public mg::Behaviour {
 public:
  enum class DespawnType : int32_t { DESPAWN, DESTROY, DEACTIVE };

  static constexpr const char* kPool = "MyPool";

  AutoDestroy() = default;
  explicit AutoDestroy(float timeDestroy, DespawnType type = DespawnType::DESPAWN, bool keepAlive = false)
      : despawnType(type), keepAlive(keepAlive), timeDestroy_(timeDestroy) {}

  bool isDestroyed = false;  // this activation's life has ended
  DespawnType despawnType = DespawnType::DESPAWN;
  bool keepAlive = false;  // pauses the countdown while true
  float timeCounter = 0;   // seconds left

  // Lifetime in seconds; 0 or less: no timed end.
  float TimeDestroy() const { return timeDestroy_; }
  void SetTimeDestroy(float seconds) { timeDestroy_ = seconds; }
  void SetDespawnType(DespawnType type) { despawnType = type; }

  // Ends the life now (the delay is only recorded); nothing once it has ended.
  void DestroyImmediate(float _delay);
  // Ends the life its template's way, once per activation.
  virtual void Despawn();
  // Back to the pool whatever the type, even after the life has ended.
  void DespawnNow();

  // Every activation, reuse from the pool included, starts a full life.
  void OnEnable() override;
  void Update() override;

 private:
  float timeDestroy_ = 0;
};
