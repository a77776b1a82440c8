#pragma once
// The configuration registry: every monster form and hand-made level, the
// tuning record, and the price rule. Filled once when the scene is built and
// read-only afterwards.
#include <cstdint>
#include <map>

#include "data/GameConfig.h"
#include "data/LevelScriptable.h"
#include "data/MonsterScriptable.h"
#include "platform/GameObject.h"

class GameContent;

class ConfigManager : public mg::Behaviour {
 public:
  static ConfigManager* Instance;

  // With `content`, the records are taken from it (the app has loaded and
  // checked them already); without, they are loaded from the scene's assets
  // directory.
  explicit ConfigManager(const GameContent* content = nullptr) : _content(content) {}

  std::map<int32_t, MonsterScriptable> monsterConfigs;  // by form id
  std::map<int32_t, LevelScriptable> levelConfigs;      // 0 .. n-1, in play order
  GameConfig gameConfig;

  void Awake() override;
  void OnDestroy() override;

  // The price of a form with base price `baseCost` at the player's level.
  int64_t GetMonsterCost(int64_t baseCost, float magicNumber) const;
  // The same at a given level: baseCost × magicNumber^level in single
  // precision, truncated toward zero (saturating past the 64-bit range).
  static int64_t MonsterCost(int64_t baseCost, float magicNumber, int32_t levelProgress);
  // The one price rule of a form the board sells: its record's cost grown by
  // the form's growth, at the player's level (0 for a form without a record).
  int64_t FormPrice(int32_t form) const;
  static int64_t FormPrice(const GameContent& content, int32_t form, int32_t levelProgress);

 private:
  void Take(const GameContent& content);

  const GameContent* _content;
};
