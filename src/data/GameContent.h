#pragma once
// All content records, loaded from the assets directory and checked: monster
// forms (MonsterConfigs/*.json), hand-made levels (LevelConfigs/*.json, in
// file-name order), the tuning record (GameConfig.json) and each form's object
// template (Prefabs/Monsters/<id>.json).
#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "data/GameConfig.h"
#include "data/LevelScriptable.h"
#include "data/MonsterScriptable.h"
#include "data/MonsterTemplate.h"

class GameContent {
 public:
  std::map<int32_t, MonsterScriptable> monsterConfigs;  // by form id
  std::map<int32_t, LevelScriptable> levelConfigs;      // 0, 1, 2... in play order
  GameConfig gameConfig;
  std::map<int32_t, MonsterTemplate> monsterTemplates;  // by form id

  // The board the levels are checked against: enemy tiles 20 to 39.
  static constexpr int32_t kFirstEnemyTile = 20;
  static constexpr int32_t kLastEnemyTile = 39;
  // The two forms the board sells, and how their prices grow with the level.
  static constexpr int32_t kRangedBaseForm = 0;
  static constexpr int32_t kMeleeBaseForm = 15;
  static constexpr float kRangedPriceGrowth = 2.0f;
  static constexpr float kMeleePriceGrowth = 2.1f;
  static constexpr float PriceGrowth(int32_t form) {
    return form == kMeleeBaseForm ? kMeleePriceGrowth : kRangedPriceGrowth;
  }

  // Everything, or nothing with one line in `error` naming the file and the
  // field that is wrong ("assets/MonsterConfigs/03.json: field \"nextFormId\": ...").
  static std::optional<GameContent> Load(const std::string& assetsDir, std::string* error);

  static std::string MonsterTemplatePath(int32_t formId);  // "Prefabs/Monsters/<id>"
};
