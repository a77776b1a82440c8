#pragma once
// Returns a pooled effect to its pool a while after each spawn.
#include <string>

#include "platform/GameObject.h"

class PooledFxTimer : public mg::Behaviour {
 public:
  PooledFxTimer() = default;
  PooledFxTimer(std::string poolName, float lifetime) : poolName(std::move(poolName)), lifetime(lifetime) {}

  std::string poolName = "MyPool";
  float lifetime = 1.0f;  // seconds of game time

  // Every spawn activates the object again, so every spawn gets its full time.
  void OnEnable() override;

 private:
  mg::Routine ReturnLater();
};
