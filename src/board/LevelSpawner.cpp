#include "board/LevelSpawner.h"

LevelSpawner* LevelSpawner::Instance = nullptr;

void LevelSpawner::Awake() { Instance = this; }
void LevelSpawner::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}
std::vector<MonsterInfo> LevelSpawner::GetLevel() { return {}; }
void LevelSpawner::BuyMonster(int32_t) {}
void LevelSpawner::CreateSpawnFx(mg::Vec3) {}
const std::vector<MonsterInfo>& LevelSpawner::currentLevel() const {
  static const std::vector<MonsterInfo> none;
  return none;
}
