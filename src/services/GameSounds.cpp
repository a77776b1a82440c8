/*
 * Starts sound effects on the scene's audio player and drops repeats that come too soon.
 */
#include "services/GameSounds.h"

#include "platform/Audio.h"
#include "platform/Clock.h"
#include "platform/Scene.h"

GameSounds* GameSounds::Instance = nullptr;

void GameSounds::Awake() { Instance = this; }

void GameSounds::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

void GameSounds::Play(const char* clip) {
  GameSounds* self = Instance;
  if (!self || !clip) return;
  const mg::Services& s = self->scene().services();
  if (!s.audio) return;
  const double now = s.clock ? s.clock->RealtimeSinceStartup() : 0.0;
  auto it = self->lastStarted_.find(clip);
  // A dropped call leaves the stored time alone: after a start at 0.00, calls at 0.03 and 0.05 are
  // dropped and one at 0.07 plays.
  if (it != self->lastStarted_.end() && now - it->second < kMinGapSeconds) return;
  self->lastStarted_[clip] = now;
  s.audio->PlayOneShot(clip);
}
