/*
 * Tests the price formula on its own and a ConfigManager added to a bare scene: where its content
 * comes from, what is left after a failed load, and which level its prices use. The scene tests
 * build services from a stepped clock, a memory store and a fake analytics service, make the scene
 * current, and then add the component. Results are read right after AddComponent with no frame in
 * between, so loading has to finish within that call.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "data/ConfigManager.h"
#include "data/GameContent.h"
#include "data/PlayerManager.h"
#include "platform/Analytics.h"
#include "platform/Clock.h"
#include "platform/KeyValueStore.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/Tween.h"

namespace {

constexpr int64_t kMax = std::numeric_limits<int64_t>::max();

struct PriceCase {
  int64_t baseCost;
  float growth;
  int32_t level;
  int64_t price;
};

// The price is baseCost × growth^level with the fraction dropped: 3 × 1.5 = 4.5 gives 4. At growth
// 2 and level 61 the product is about 2.3e20, above the 64-bit maximum of about 9.2e18, so the
// result is that maximum.
const PriceCase kPrices[] = {
    {100, 2.0f, 0, 100},     // level 0: the base price unchanged
    {100, 2.1f, 0, 100},
    {100, 2.0f, 3, 800},
    {50, 2.1f, 2, 220},      // 220.49997 truncated
    {100, 2.1f, 1, 209},     // 209.99998 in single precision: truncated, never rounded up
    {3, 1.5f, 1, 4},
    {100, 2.0f, 56, 7205759403792793600},  // 25 * 2^58, still exact
    {100, 2.0f, 61, kMax},   // past the 64-bit range: saturates
    {100, 2.1f, 200, kMax},  // past the float range too
};

TEST(MonsterCost, GrowsWithLevelAndTruncates) {
  for (const PriceCase& c : kPrices) {
    EXPECT_EQ(ConfigManager::MonsterCost(c.baseCost, c.growth, c.level), c.price)
        << c.baseCost << " at growth " << c.growth << ", level " << c.level;
  }
}

// Answers the dependency check when told to, as the real service does on a later frame.
struct FakeAnalytics : mg::AnalyticsService {
  // Callbacks are stored and not run, so a test decides when the answer arrives and what it says,
  // and can call the same one twice.
  std::vector<std::function<void(std::string)>> pending;
  void LogEvent(const std::string&, const mg::AnalyticsParams&) override {}
  void CheckAndFixDependencies(std::function<void(std::string)> done) override {
    pending.push_back(std::move(done));
  }
  void Poll() override {}
};

class ConfigManagerScene : public ::testing::Test {
 protected:
  ConfigManagerScene() { mg::Log::SetStderr(false); }
  ~ConfigManagerScene() override { mg::Log::SetStderr(true); }

  // The services point at members of the fixture, which outlive the scene because each test
  // creates its scene as a local. Only the assets folder differs between tests.
  mg::Services MakeServices(const std::string& assetsDir) {
    mg::Services s;
    s.clock = &clock;
    s.store = &store;
    s.analyticsA = &analytics;
    s.assetsDir = assetsDir;
    return s;
  }

  mg::SteppedClock clock;
  mg::MemoryStore store;
  FakeAnalytics analytics;
};

TEST_F(ConfigManagerScene, LoadsTheShippedContentAndSetsTheEngineUp) {
  mg::Scene scene(MakeServices(MERGELING_ASSETS_DIR));
  mg::Scene::MakeCurrent sceneCurrent{scene};
  auto* config = scene.CreateObject("ConfigManager")->AddComponent<ConfigManager>();
  EXPECT_EQ(ConfigManager::Instance, config);
  EXPECT_EQ(scene.services().targetFrameRate, 300);
  EXPECT_EQ(scene.tweens().tweenCapacity(), 1000);
  EXPECT_EQ(scene.tweens().sequenceCapacity(), 200);
  EXPECT_EQ(config->monsterConfigs.size(), 26u);
  EXPECT_EQ(config->monsterConfigs.at(15).id, 15);
  ASSERT_EQ(config->levelConfigs.size(), 10u);
  EXPECT_EQ(config->levelConfigs.at(0).monstersInfo.size(), 1u);  // level_00.json comes first
  EXPECT_EQ(config->gameConfig.levelShowSpinOnHome, 7);

  // Destroying the object must also clear the static Instance, which would otherwise dangle; a
  // Tick is run before that is checked.
  scene.Destroy(config->gameObject);
  scene.Tick();
  EXPECT_EQ(ConfigManager::Instance, nullptr);
}

TEST_F(ConfigManagerScene, TakesContentAlreadyLoaded) {
  std::string error;
  auto content = GameContent::Load(std::string(MERGELING_TEST_DATA) + "/fixtures/valid", &error);
  ASSERT_TRUE(content) << error;
  // With no such folder, nothing can be loaded from disk, so the 4 monsters and 2 levels below can
  // only come from the content passed in. That content is declared before the scene and therefore
  // outlives it.
  mg::Scene scene(MakeServices("/nonexistent"));
  mg::Scene::MakeCurrent sceneCurrent{scene};
  auto* config = scene.CreateObject("ConfigManager")->AddComponent<ConfigManager>(&*content);
  EXPECT_EQ(config->monsterConfigs.size(), 4u);
  EXPECT_EQ(config->levelConfigs.size(), 2u);
}

TEST_F(ConfigManagerScene, BrokenContentIsLoggedAndLeavesTheRegistryEmpty) {
  mg::Scene scene(MakeServices("/nonexistent/assets"));
  mg::Scene::MakeCurrent sceneCurrent{scene};
  // The counter is shared between tests, so the check is on the difference: one error for the
  // whole failed load, naming the first file it could not read.
  const int errors = mg::Log::Count(mg::LogLevel::Error);
  auto* config = scene.CreateObject("ConfigManager")->AddComponent<ConfigManager>();
  EXPECT_EQ(mg::Log::Count(mg::LogLevel::Error), errors + 1);
  EXPECT_EQ(mg::Log::LastLine(), "/nonexistent/assets/GameConfig.json: file does not exist");
  EXPECT_TRUE(config->monsterConfigs.empty());
  EXPECT_TRUE(config->levelConfigs.empty());
}

TEST_F(ConfigManagerScene, AnalyticsCheckLogsOnlyAFailure) {
  mg::Scene scene(MakeServices(MERGELING_ASSETS_DIR));
  mg::Scene::MakeCurrent sceneCurrent{scene};
  scene.CreateObject("ConfigManager")->AddComponent<ConfigManager>();
  // Guards the indexing below and shows that the check is requested once.
  ASSERT_EQ(analytics.pending.size(), 1u);
  const int errors = mg::Log::Count(mg::LogLevel::Error);
  analytics.pending[0]("available");
  EXPECT_EQ(mg::Log::Count(mg::LogLevel::Error), errors);
  analytics.pending[0]("unavailable_other");
  EXPECT_EQ(mg::Log::Count(mg::LogLevel::Error), errors + 1);
  EXPECT_NE(mg::Log::LastLine().find("unavailable_other"), std::string::npos);
}

TEST_F(ConfigManagerScene, PriceFollowsThePlayersLevel) {
  mg::Scene scene(MakeServices(MERGELING_ASSETS_DIR));
  mg::Scene::MakeCurrent sceneCurrent{scene};
  auto* config = scene.CreateObject("ConfigManager")->AddComponent<ConfigManager>();
  // Without a PlayerManager the level counts as 0, and 100 × 2^0 is 100. With level 3 in the
  // profile the same base price gives 100 × 8 = 800.
  EXPECT_EQ(config->GetMonsterCost(100, 2.0f), 100);  // no profile yet: level 0
  auto* player = scene.CreateObject("PlayerManager")->AddComponent<PlayerManager>();
  player->playerData.levelProgress = 3;
  EXPECT_EQ(config->GetMonsterCost(config->monsterConfigs.at(0).cost, 2.0f), 800);
}

}  // namespace
