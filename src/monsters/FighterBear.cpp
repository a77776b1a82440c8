/*
 * Answers a punch clip's event by spawning the ring at the indexed hand's current position, after
 * rejecting a negative, too large or empty slot.
 */
#include "monsters/FighterBear.h"

#include "monsters/ShotFlight.h"
#include "platform/Log.h"

void FighterBear::SpawnOnHandPunchFx(int num) {
  if (num < 0 || static_cast<size_t>(num) >= hands.size() || !hands[static_cast<size_t>(num)]) {
    mg::Log::Warning(gameObject->name + ": SpawnOnHandPunchFx: no hand " + std::to_string(num) + " (it has " +
                     std::to_string(hands.size()) + ")");
    return;
  }
  ShotFlight::Spawn(kPunchFx, hands[static_cast<size_t>(num)]->position(), mg::Quat::Identity(), kPunchFxScale);
}
