#pragma once
// The home stage: builds the board, lays out both teams, starts the fight.
#include <cstdint>
#include <functional>

#include "platform/Event.h"
#include "platform/GameObject.h"

class HomeManager : public mg::Behaviour {
 public:
  static HomeManager* Instance;
  // Losses in a row that bring the free gift.
  static constexpr int32_t kGiftLoseStreak = 4;
  bool readyToDragMonster = false;

  // Set by the view: plays the opening camera move, then calls `arrived`.
  // Without one the desk is laid out at once.
  std::function<void(std::function<void()> arrived)> playOpening;
  // What happened, for the view to show.
  mg::Event<> onDeskReload;            // the desk is about to be laid out again
  mg::Event<int64_t> onOfflineEarnings;  // whole minutes away, at least the tuned minimum
  mg::Event<bool&> onFreeGiftDue;      // a listener that opened the gift sets the flag
  mg::Event<> onFightStarted;
  mg::Event<> onPurchaseRefusedForCoins;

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
