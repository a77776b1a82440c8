#include "battle/MonsterBase.h"

void MonsterBase::Init(std::unique_ptr<MonsterData> data, TeamManager* teamManager) {
  monsterData = std::move(data);
  _teamManager = teamManager;
}
void MonsterBase::StartBattle() { _myState = MonsterState::IDLE; }
