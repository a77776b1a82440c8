#pragma once
// One team of monster units.
#include <cstdint>
#include <vector>

#include "platform/GameObject.h"

class MonsterBase;

class TeamManager : public mg::Behaviour {
 public:
  int32_t teamId = 0;
  std::vector<mg::Ref<MonsterBase>> listUnit;  // entries may refer to destroyed units
  TeamManager* otherTeam = nullptr;

  std::vector<MonsterBase*> GetAliveAlly() const;
  std::vector<MonsterBase*> GetAliveEnemies() const;
};
