#pragma once
// The plain health model behind a bar: a current amount kept within
// [0, maximum] by hits and heals, and an event after each.
#include "platform/Event.h"

class HealthBarSystem {
 public:
  using HealthEvent = mg::Event<HealthBarSystem*>;  // the sender

  explicit HealthBarSystem(float healthAmount);
  HealthBarSystem(const HealthBarSystem&) = delete;
  HealthBarSystem& operator=(const HealthBarSystem&) = delete;

  HealthEvent OnDamaged;
  HealthEvent OnHealed;

  // Sets the current amount as it is, without an event.
  void SetHealth(float amount);
  void Damaged(float amount);
  void Heal(float amount);
  // Current over maximum; 0 when the maximum is not above 0.
  float GetHealthNormalized() const;

  float HealthAmount() const { return healthAmount; }
  float HealthAmountMax() const { return healthAmountMax; }

 private:
  float healthAmount;
  float healthAmountMax;
};
