/*
 * Copies the content records into the registry during Awake and prices forms from them. Awake
 * takes the content handed to the constructor or loads it from the assets directory; if loading
 * fails it logs the error and the maps stay empty. Both FormPrice overloads and GetMonsterCost end
 * in the static MonsterCost, so one formula serves the live registry and a bare content set.
 */
#include "data/ConfigManager.h"

#include <cmath>
#include <string>

#include "data/Coins.h"
#include "data/GameContent.h"
#include "data/PlayerManager.h"
#include "platform/Analytics.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/Tween.h"

ConfigManager* ConfigManager::Instance = nullptr;

void ConfigManager::Awake() {
  Instance = this;
  mg::Svc().targetFrameRate = 300;
  scene().tweens().SetCapacity(1000, 200);

  if (_content) {
    Take(*_content);
  } else {
    std::string error;
    if (auto loaded = GameContent::Load(mg::Svc().assetsDir, &error)) Take(*loaded);
    else mg::Log::Error(error);
  }
  _content = nullptr;  // not kept past start-up

  // The answer comes on a later frame, possibly after this scene is gone, so
  // the callback holds nothing of ours.
  if (mg::AnalyticsService* analytics = mg::Svc().analyticsA) {
    analytics->CheckAndFixDependencies([](std::string status) {
      if (status != "available")
        mg::Log::Error("Could not resolve all analytics dependencies: " + status);
    });
  }
}

void ConfigManager::OnDestroy() {
  // Clears the pointer only if it is still ours, so a newer registry that has already taken it
  // over keeps it.
  if (Instance == this) Instance = nullptr;
}

void ConfigManager::Take(const GameContent& content) {
  monsterConfigs = content.monsterConfigs;
  // Level keys are the play order: the loader numbers them by file name.
  levelConfigs = content.levelConfigs;
  gameConfig = content.gameConfig;
}

int64_t ConfigManager::MonsterCost(int64_t baseCost, float magicNumber, int32_t levelProgress) {
  // The power is computed in double and narrowed before the product, and this order decides the
  // rounding. Base 100, growth 1.5 and level 3 give 3.375, then 337.5, then a price of 337.
  const float p = static_cast<float>(std::pow(static_cast<double>(magicNumber), levelProgress));
  const float q = p * static_cast<float>(baseCost);
  return TruncateCoins(q);
}

int64_t ConfigManager::FormPrice(int32_t form) const {
  auto it = monsterConfigs.find(form);
  return it == monsterConfigs.end() ? 0 : GetMonsterCost(it->second.cost, GameContent::PriceGrowth(form));
}

int64_t ConfigManager::FormPrice(const GameContent& content, int32_t form, int32_t levelProgress) {
  auto it = content.monsterConfigs.find(form);
  return it == content.monsterConfigs.end() ? 0
                                            : MonsterCost(it->second.cost, GameContent::PriceGrowth(form), levelProgress);
}

int64_t ConfigManager::GetMonsterCost(int64_t baseCost, float magicNumber) const {
  // Without a player manager the level is 0, which makes the factor 1 and leaves the base cost.
  const int32_t level = PlayerManager::Instance ? PlayerManager::Instance->playerData.levelProgress : 0;
  return MonsterCost(baseCost, magicNumber, level);
}
