#include "battle/BattleManager.h"

BattleManager* BattleManager::Instance = nullptr;

void BattleManager::Awake() { Instance = this; }
void BattleManager::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}
void BattleManager::StartBattle() { isPlaying = true; }
