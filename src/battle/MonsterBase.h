#pragma once
// A monster unit on the board and in battle.
#include <memory>

#include "data/MonsterData.h"
#include "platform/Event.h"
#include "platform/GameObject.h"

class TeamManager;

class MonsterBase : public mg::Behaviour {
 public:
  enum class MonsterState : int32_t { IDLE, MOVING, ATTACKING, CASTING, DEAD, WIN, LOSE, DISABLE };

  std::unique_ptr<MonsterData> monsterData;
  mg::MyIntEvent onDeadEvent;

  virtual void Init(std::unique_ptr<MonsterData> data, TeamManager* teamManager);
  virtual void StartBattle();
  TeamManager* team() const { return _teamManager; }
  MonsterState state() const { return _myState; }

 protected:
  TeamManager* _teamManager = nullptr;
  MonsterState _myState = MonsterState::IDLE;
};
