#include <gtest/gtest.h>

#include <algorithm>

#include "BoardFixture.h"
#include "board/DataLevelToSave.h"

namespace {

// Levels 0 to 9 are hand-made; from 10 on they are generated.
constexpr int32_t kFirstGenerated = 10;

class LevelSpawnerTest : public BoardFixture {
 protected:
  void SetUp() override {
    BoardFixture::SetUp();
    Build();
  }
  std::vector<MonsterInfo> Stored() const {
    auto level = DataLevelToSave::FromString(store_.GetString(StringConstant::key_level_data, ""), nullptr);
    return level ? level->data : std::vector<MonsterInfo>{};
  }
  void Store(const std::vector<MonsterInfo>& level) {
    DataLevelToSave save;
    save.data = level;
    store_.SetString(StringConstant::key_level_data, save.ToString());
  }
  void SetLevel(int32_t level) {
    Profile().levelProgress = level;
    PlayerManager::Instance->SavePlayerData();
  }
  // The enemy side freed first, as the desk reload does.
  std::vector<MonsterInfo> NextLevel() {
    for (int32_t id = 20; id < 40; ++id) Tile(id)->Free();
    return spawner_->GetLevel();
  }
  void SetCollection(std::vector<int32_t> pool, int32_t deskSize) {
    Profile().monsterPool = std::move(pool);
    Profile().monsterOnDesk.clear();
    for (int32_t i = 0; i < deskSize; ++i) Profile().monsterOnDesk.push_back({0, i});
  }
  static const std::vector<MonsterInfo>& HandMade(int32_t level) { return Content().levelConfigs.at(level).monstersInfo; }

  // Hand-written, so it can be told apart from anything generated.
  const std::vector<MonsterInfo> kSentinel{{3, 20, 0.25f, 0, 0}, {17, 33, 0, -0.125f, 0.5f}};
};

TEST_F(LevelSpawnerTest, HandMadeLevelIsUsedAndStoredWithAFlush) {
  const int flushes = store_.flushes();
  EXPECT_EQ(NextLevel(), HandMade(0));
  EXPECT_EQ(spawner_->currentLevel(), HandMade(0));
  EXPECT_EQ(Stored(), HandMade(0));
  EXPECT_GT(store_.flushes(), flushes);
}

TEST_F(LevelSpawnerTest, RestartAtAHandMadeLevelUsesTheRecordNotTheStoredCopy) {
  Store(kSentinel);
  Restart();
  EXPECT_EQ(spawner_->currentLevel(), HandMade(0));
  EXPECT_EQ(Stored(), HandMade(0));
}

TEST_F(LevelSpawnerTest, WinIntoTheFirstGeneratedLevelGeneratesOne) {
  Store(kSentinel);
  SetCollection({0, 15}, 6);
  SetLevel(kFirstGenerated);
  battle_->lastestGameState = 0;
  const auto level = NextLevel();
  EXPECT_NE(level, kSentinel);
  EXPECT_FALSE(level.empty());
  EXPECT_EQ(Stored(), level);
  // A second request in the same run, with no loss between, generates again.
  random_.Seed(99);
  EXPECT_NE(NextLevel(), level);
}

TEST_F(LevelSpawnerTest, LostGeneratedLevelComesBackAlsoAfterARestart) {
  SetCollection({0, 1, 15}, 8);
  SetLevel(kFirstGenerated + 2);
  const auto level = NextLevel();
  ASSERT_FALSE(level.empty());
  battle_->lastestGameState = 1;
  EXPECT_EQ(NextLevel(), level);
  Restart();
  EXPECT_EQ(spawner_->currentLevel(), level);
  for (const MonsterInfo& m : level) EXPECT_EQ(Tile(m.tileId)->monsterId, m.monsterId);
}

TEST_F(LevelSpawnerTest, RunStartingAtAGeneratedLevelTakesTheStoredOneWhateverItWasMadeFor) {
  SetLevel(kFirstGenerated + 5);
  Store(kSentinel);
  Restart();
  EXPECT_EQ(spawner_->currentLevel(), kSentinel);
  EXPECT_EQ(team1_->listUnit.size(), kSentinel.size());
}

TEST_F(LevelSpawnerTest, TooFewMonstersMakeAnEmptyLevel) {
  SetLevel(kFirstGenerated);
  for (int32_t desk : {1, 2}) {
    SCOPED_TRACE(desk);
    SetCollection({0}, desk);
    SeedWhere([](mg::Random& r) { return r.Range(-2, 5) == -2 && r.Value() > 0.1f; });
    EXPECT_TRUE(NextLevel().empty());
    EXPECT_TRUE(Stored().empty());
  }
}

TEST_F(LevelSpawnerTest, TwentyPlacementsFillTheEnemySideFromTheBack) {
  SetLevel(kFirstGenerated);
  for (bool emptyCollection : {false, true}) {
    SCOPED_TRACE(emptyCollection);
    // An empty collection falls back to every configured form, bosses included.
    SetCollection(emptyCollection ? std::vector<int32_t>{} : std::vector<int32_t>{2, 16}, 20);
    SeedWhere([](mg::Random& r) { return r.Range(-2, 5) == 4 && r.Value() > 0.1f; });
    const auto level = NextLevel();
    ASSERT_EQ(level.size(), 20u);
    for (size_t i = 0; i < level.size(); ++i) {
      EXPECT_EQ(level[i].tileId, 39 - static_cast<int32_t>(i));
      if (!emptyCollection) EXPECT_TRUE(level[i].monsterId == 2 || level[i].monsterId == 16) << level[i].monsterId;
      else EXPECT_TRUE(Content().monsterConfigs.count(level[i].monsterId)) << level[i].monsterId;
    }
  }
}

struct BonusCase {
  int32_t level;
  float low, high;      // every multiplier lies in [low, high]
  float commonHigh;     // ... and about 70 % of them in [low, commonHigh]
  bool commonIsZero;
};

TEST_F(LevelSpawnerTest, BonusMultipliersFollowTheLevel) {
  // Level 5 would be hand-made; without its record it is generated too.
  ConfigManager::Instance->levelConfigs.erase(5);
  for (BonusCase c : {BonusCase{5, -0.3f, 0.5f, 0.1f, false}, BonusCase{25, 0.0f, 0.5f, 0.0f, true}}) {
    SCOPED_TRACE(c.level);
    Profile().levelProgress = c.level;
    SetCollection({0, 15}, 16);
    int common = 0, total = 0;
    for (int i = 0; i < 150; ++i) {
      for (const MonsterInfo& m : NextLevel()) {
        for (float v : {m.hpBonusMulti, m.defBonusMulti, m.damageBonusMulti}) {
          ++total;
          ASSERT_GE(v, c.low);
          ASSERT_LE(v, c.high);
          if (c.commonIsZero) {
            if (v == 0) ++common;
            else ASSERT_GE(v, 0.2f);
          } else if (v <= c.commonHigh) {
            ++common;
          }
        }
      }
    }
    ASSERT_GT(total, 3000);
    EXPECT_NEAR(static_cast<double>(common) / total, 0.7, 0.03);
  }
}

struct SpecialCase {
  std::vector<int32_t> collection;
  bool ranged;       // the second draw v <= 0.5
  bool thirdLow;     // the third draw <= 0.5 (only read after melee form 26)
  int32_t form;
};

TEST_F(LevelSpawnerTest, SpecialLevelIsOneStrongerMonsterAtTheBack) {
  SetLevel(kFirstGenerated);
  const SpecialCase cases[] = {
      {{0, 1, 2, 15}, true, false, 3},    // the latest ranged form, one up
      {{5, 2, 18}, true, false, 3},       // "latest" is collection order, not the highest id
      {{}, true, false, 1},               // no ranged form: form 0, one up
      {{10, 15, 17}, true, false, 18},    // ranged line complete: the melee line instead
      {{0, 16, 19}, false, false, 20},    // the latest melee form, one up
      {{0}, false, false, 16},            // no melee form: form 15, one up
      {{26}, false, true, 26},            // melee line complete: 26 ...
      {{26}, false, false, 10},           // ... or the top ranged form
  };
  for (const SpecialCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "form " << c.form);
    SetCollection(c.collection, 5);
    SeedWhere([&](mg::Random& r) {
      r.Range(-2, 5);
      if (r.Value() > 0.1f) return false;
      if ((r.Value() <= 0.5f) != c.ranged) return false;
      return c.form != 26 && c.form != 10 ? true : (r.Value() <= 0.5f) == c.thirdLow;
    });
    const auto level = NextLevel();
    ASSERT_EQ(level.size(), 1u);
    EXPECT_EQ(level[0].monsterId, c.form);
    EXPECT_EQ(level[0].tileId, 39);
  }
}

TEST_F(LevelSpawnerTest, UnreadableStoredLevelIsKeptAsideAndReplaced) {
  const char* texts[] = {
      "{\"data\":[{\"monsterId\":3,",                                  // cut short
      "[1, 2]",                                                         // not an object
      "{\"data\":5}",                                                   // data not a list
      "{\"level\":[]}",                                                 // no data
      "{\"data\":[{\"monsterId\":\"three\",\"tileId\":20}]}",           // a member of the wrong type
      "{\"data\":[{\"monsterId\":3,\"tileId\":7}]}",                    // a player tile
      "{\"data\":[{\"monsterId\":3,\"tileId\":57}]}",                   // no such tile
      "{\"data\":[{\"monsterId\":99,\"tileId\":20}]}",                  // no such form
      "{\"data\":[{\"monsterId\":3,\"tileId\":20},{\"monsterId\":4,\"tileId\":20}]}",  // one tile twice
  };
  SetCollection({0, 15}, 6);
  SetLevel(kFirstGenerated);
  for (const char* text : texts) {
    SCOPED_TRACE(text);
    store_.SetString(StringConstant::key_level_data, text);
    const int errors = mg::Log::Count(mg::LogLevel::Error);
    Restart();
    EXPECT_EQ(mg::Log::Count(mg::LogLevel::Error), errors + 1);
    EXPECT_NE(mg::Log::LastLine().find(StringConstant::key_level_data), std::string::npos);
    EXPECT_EQ(store_.GetString(LevelSpawner::kUnreadableLevelKey, ""), text);
    EXPECT_EQ(Stored(), spawner_->currentLevel());
    EXPECT_EQ(team1_->listUnit.size(), spawner_->currentLevel().size());
  }
}

}  // namespace
