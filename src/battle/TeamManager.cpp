/*
 * Collects the living units of a team or its opponent as plain pointers, leaving out gone
 * references, units without data and units at zero hit points or below; with no opponent set the
 * result is empty.
 */
#include "battle/TeamManager.h"

#include "battle/MonsterBase.h"

namespace {

// Last added first: the order targeting walks them in.
std::vector<MonsterBase*> AliveOf(const std::vector<mg::Ref<MonsterBase>>& units) {
  std::vector<MonsterBase*> alive;
  for (auto it = units.rbegin(); it != units.rend(); ++it) {
    MonsterBase* unit = it->Get();
    if (unit && unit->monsterData && unit->monsterData->CurrentHp() > 0) alive.push_back(unit);
  }
  return alive;
}

}  // namespace

std::vector<MonsterBase*> TeamManager::GetAliveAlly() const { return AliveOf(listUnit); }

std::vector<MonsterBase*> TeamManager::GetAliveEnemies() const {
  return otherTeam ? AliveOf(otherTeam->listUnit) : std::vector<MonsterBase*>{};
}
