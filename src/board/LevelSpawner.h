#pragma once
// Chooses and stores each level's enemy team; places bought monsters.
#include <vector>

#include "data/MonsterInfo.h"
#include "platform/Event.h"
#include "platform/GameObject.h"
#include "platform/Math.h"

class LevelSpawner : public mg::Behaviour {
 public:
  static LevelSpawner* Instance;

  // What happened to a purchase, for the view to show.
  mg::Event<> onPurchaseRefusedForTile;  // the player's side has no free tile
  mg::Event<int32_t> onPurchased;        // the form, now on its tile

  void Awake() override;
  void OnDestroy() override;

  std::vector<MonsterInfo> GetLevel();
  // True when the monster was placed.
  bool BuyMonster(int32_t monsterId);
  void CreateSpawnFx(mg::Vec3 pos);
  // The current level's placements (empty until the first level of the run).
  const std::vector<MonsterInfo>& currentLevel() const;
  // A purchase refused: the player's side has no free tile.
  void RefuseForLackOfTile();

  // Where a stored level that cannot be read is kept, so it is not lost.
  static constexpr const char* kUnreadableLevelKey = "FKJDNSF_MFDS_unreadable";

 private:
  void RandomMonster();
  float RandomValue();
  float BonusMultiplier();
  // The special level's one monster; false when it could not be placed.
  bool SpecialLevel();
  // `count` monsters of any configured form.
  void FallbackLevel(int32_t count);
  // The form on the highest free enemy tile, with its three bonuses.
  bool Place(int32_t formId);
  bool Place(int32_t formId, float hp, float def, float damage);
  // Why a stored level cannot be used here; empty when it can.
  std::string CheckStoredLevel(const std::vector<MonsterInfo>& level) const;

  std::vector<MonsterInfo> _listCurrentLevelMonster;
  bool _hasCurrentLevel = false;  // a level was chosen in this run
};
