/*
 * Keeps the amounts behind a bar. Hits and heals store the new amount before raising their event,
 * so a listener reads the updated fraction. With a maximum of 10, a hit of 12 leaves 0, and
 * healing 4 then gives 0.4.
 */
#include "battle/HealthBarSystem.h"

#include <algorithm>
#include <cmath>

namespace {

// A NaN amount would poison the model for good; it counts as nothing.
float Sane(float amount) { return std::isnan(amount) ? 0.0f : amount; }

}  // namespace

HealthBarSystem::HealthBarSystem(float amount) : healthAmount(Sane(amount)), healthAmountMax(Sane(amount)) {}

void HealthBarSystem::SetHealth(float amount) { healthAmount = Sane(amount); }

void HealthBarSystem::Damaged(float amount) {
  healthAmount = std::max(healthAmount - Sane(amount), 0.0f);
  OnDamaged.Invoke(this);
}

void HealthBarSystem::Heal(float amount) {
  healthAmount = std::min(healthAmount + Sane(amount), healthAmountMax);
  OnHealed.Invoke(this);
}

float HealthBarSystem::GetHealthNormalized() const {
  return healthAmountMax > 0 ? healthAmount / healthAmountMax : 0.0f;
}
