#include "battle/TeamManager.h"

#include "battle/MonsterBase.h"

std::vector<MonsterBase*> TeamManager::GetAliveAlly() const { return {}; }
std::vector<MonsterBase*> TeamManager::GetAliveEnemies() const { return {}; }
