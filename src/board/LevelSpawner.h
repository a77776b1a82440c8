#pragma once
// Chooses and stores each level's enemy team; places bought monsters.
#include <vector>

#include "data/MonsterInfo.h"
#include "platform/GameObject.h"
#include "platform/Math.h"

class LevelSpawner : public mg::Behaviour {
 public:
  static LevelSpawner* Instance;

  void Awake() override;
  void OnDestroy() override;

  std::vector<MonsterInfo> GetLevel();
  void BuyMonster(int32_t monsterId);
  void CreateSpawnFx(mg::Vec3 pos);
  // The current level's placements (empty until the first level of the run).
  const std::vector<MonsterInfo>& currentLevel() const;
};
