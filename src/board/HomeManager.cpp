#include "board/HomeManager.h"

HomeManager* HomeManager::Instance = nullptr;

void HomeManager::Awake() { Instance = this; }
void HomeManager::Start() {}
void HomeManager::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}
void HomeManager::ReloadGameDesk() {}
void HomeManager::LoadCurrentLevel() {}
void HomeManager::LoadPlayerMonster() {}
void HomeManager::OnClickFight() {}
void HomeManager::OnClickBuyRange() {}
void HomeManager::OnClickBuyMelee() {}
void HomeManager::OfflineRewardChecking() {}
void HomeManager::CheckLoseStreak() {}
