#pragma once
// The battle controller.
#include <array>
#include <cstdint>

#include "platform/GameObject.h"

class TeamManager;

class BattleManager : public mg::Behaviour {
 public:
  static BattleManager* Instance;
  std::array<TeamManager*, 2> teamManagers{nullptr, nullptr};
  bool isPlaying = false;
  int32_t lastestGameState = 0;

  void Awake() override;
  void OnDestroy() override;
  void StartBattle();
};
