#include "battle/MonsterBase.h"

void MonsterBase::Init(std::unique_ptr<MonsterData> data, TeamManager* teamManager) {
  monsterData = std::move(data);
  _teamManager = teamManager;
  // Listeners of an earlier life (a reused unit) must not hear this one die.
  onDeadEvent = mg::MyIntEvent();
}

void MonsterBase::StartBattle() { _myState = MonsterState::IDLE; }
