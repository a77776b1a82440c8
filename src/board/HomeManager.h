#pragma once
// The home stage: builds the board, lays out both teams, starts the fight.
#include "platform/GameObject.h"

class HomeManager : public mg::Behaviour {
 public:
  static HomeManager* Instance;
  // Losses in a row that bring the free gift.
  static constexpr int32_t kGiftLoseStreak = 4;
  bool readyToDragMonster = false;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  void ReloadGameDesk();
  void LoadCurrentLevel();
  void LoadPlayerMonster();
  void OnClickFight();
  void OnClickBuyRange();
  void OnClickBuyMelee();
  void OfflineRewardChecking();
  void CheckLoseStreak();
};
