/*
 * Runs PlayerManager in a real scene on an in-memory store and a stepped clock, and checks how it
 * loads, repairs, changes and saves the profile. A test usually puts profile text in the store,
 * starts the manager, and compares its data with what is stored afterwards. Loading happens while
 * the component is added, so results can be read as soon as Start returns. Later tests cover coin
 * changes, the ledger that records them, offers that may pay only once, and the save on quitting.
 */
#include <optional>
#include <gtest/gtest.h>

#include <limits>
#include <type_traits>
#include <variant>
#include <string>
#include <vector>

#include "data/ConfigManager.h"
#include "data/GameContent.h"
#include "data/PlayerManager.h"
#include "data/StringConstant.h"
#include "platform/Analytics.h"
#include "platform/Clock.h"
#include "platform/KeyValueStore.h"
#include "platform/Log.h"
#include "platform/Scene.h"

namespace {

using mg::Int2;

// Records events together with the profile stored when each one arrives.
struct RecordingAnalytics : mg::AnalyticsService {
  // Keeps the stored profile as it was when the event arrived, which lets a test prove that saving
  // came before reporting.
  struct Entry {
    std::string name;
    mg::AnalyticsParams params;
    std::string storedProfile;
  };
  // LogEvent uses this without a check, so it must be set before a scene can report anything. The
  // fixture's constructor does that.
  mg::KeyValueStore* store = nullptr;
  std::vector<Entry> events;
  void LogEvent(const std::string& name, const mg::AnalyticsParams& params) override {
    events.push_back({name, params, store->GetString(StringConstant::key_PlayerData, "")});
  }
  // The callback is never called, so nothing that waits for it will run in these tests.
  void CheckAndFixDependencies(std::function<void(std::string)>) override {}
  void Poll() override {}
};

// Owns the services a scene needs and outlives the scenes it starts. A test can therefore start
// the manager twice on the same store, which plays a restart of the game.
class PlayerManagerTest : public ::testing::Test {
 protected:
  PlayerManagerTest() {
    // Many tests provoke error lines on purpose. They are still counted and can be read back
    // through Log while stderr is off.
    mg::Log::SetStderr(false);
    analytics.store = &store;
    services.clock = &clock;
    services.store = &store;
    services.analyticsA = &analytics;
  }
  // The setting belongs to the whole process, so it is put back for the tests that follow.
  ~PlayerManagerTest() override { mg::Log::SetStderr(true); }

  // Starts without a ConfigManager, so there are no form or spin limits to check a profile
  // against. Tests that need them use StartWithContent.
  PlayerManager* Start() {
    scene = std::make_unique<mg::Scene>(services);
    // Done before the object is created, so the component already has a current scene while it
    // loads.
    sceneCurrent_.emplace(*scene);
    return scene->CreateObject("PlayerManager")->AddComponent<PlayerManager>();
  }
  std::string Stored() const { return store.GetString(StringConstant::key_PlayerData, ""); }
  void StoreProfile(const std::string& text) { store.SetString(StringConstant::key_PlayerData, text); }

  // A fixed starting time lets the tests compare saved times as exact text.
  mg::SteppedClock clock{1.0f / 60, mg::DateTime::FromCivil(2024, 3, 7, 14, 5, 9)};
  mg::MemoryStore store;
  RecordingAnalytics analytics;
  mg::Services services;
  // Members are destroyed in reverse order, so the scene goes before the clock, store and
  // analytics it works with.
  std::unique_ptr<mg::Scene> scene;
  std::optional<mg::Scene::MakeCurrent> sceneCurrent_;  // ends before the scene does
};

// With nothing stored, a fresh profile gets the current version and is saved at once. Saving also
// writes the time under the offline reward key, so that key shows whether a save took place.
TEST_F(PlayerManagerTest, FirstStartCreatesAndSavesANewProfile) {
  PlayerManager* pm = Start();
  EXPECT_EQ(PlayerManager::Instance, pm);
  const PlayerData& p = pm->playerData;
  EXPECT_EQ(p.currentVersion, MERGELING_VERSION);
  EXPECT_EQ(p.levelProgress, 0);
  EXPECT_EQ(p.coin, 0);
  EXPECT_TRUE(p.monsterOnDesk.empty());
  EXPECT_TRUE(p.monsterPool.empty());
  // -1 means no progress was wiped. After a reset this holds the level that was lost.
  EXPECT_EQ(pm->needToClearData, -1);
  EXPECT_EQ(Stored(), p.ToString());
  EXPECT_EQ(store.GetString(StringConstant::key_Offline_Reward, ""), "03/07/2024 14:05:09");
}

TEST_F(PlayerManagerTest, ProfileWithVersionIsUsedAsItIsWithoutWriting) {
  PlayerData saved;
  saved.monsterOnDesk = {{0, 1}};
  saved.monsterPool = {0};
  saved.coin = 900;
  saved.levelProgress = 6;
  saved.currentVersion = "0.1.0";
  StoreProfile(saved.ToString());
  // Read after StoreProfile, so the write made by the test itself is not counted.
  const int writes = store.writes();
  PlayerManager* pm = Start();
  // The whole text is compared, which includes the version: an older one stays as it is and is not
  // raised on load.
  EXPECT_EQ(pm->playerData.ToString(), saved.ToString());
  EXPECT_EQ(pm->needToClearData, -1);
  EXPECT_EQ(store.writes(), writes);
  EXPECT_FALSE(store.HasKey(StringConstant::key_Offline_Reward));
}

// An empty version together with monsters on the desk triggers the reset. Desk, collection, level
// and coins are cleared, while the other members survive.
TEST_F(PlayerManagerTest, ProfileWithoutVersionButWithMonstersIsReset) {
  PlayerData saved;
  saved.monsterOnDesk = {{0, 1}, {15, 2}, {1, 3}};
  saved.monsterPool = {0, 15, 1};
  saved.coin = 5000;
  saved.levelProgress = 12;
  saved.loseStreak = 3;
  saved.availableDailySpinVideo = 2;
  saved.nextTimeDailyLuckySpin = "03/07/2024 10:00:00";
  StoreProfile(saved.ToString());
  // The log counts for the whole process, so the tests compare with a count taken just before the
  // start.
  const int errors = mg::Log::Count(mg::LogLevel::Error);
  PlayerManager* pm = Start();
  const PlayerData& p = pm->playerData;
  EXPECT_TRUE(p.monsterOnDesk.empty());
  EXPECT_TRUE(p.monsterPool.empty());
  EXPECT_EQ(p.levelProgress, 0);
  EXPECT_EQ(p.coin, 0);
  // The level from before the reset, read from the profile before it was set to 0.
  EXPECT_EQ(pm->needToClearData, 12);
  EXPECT_EQ(p.currentVersion, MERGELING_VERSION);
  // What the wheel and the streak remember stays.
  EXPECT_EQ(p.loseStreak, 3);
  EXPECT_EQ(p.availableDailySpinVideo, 2);
  EXPECT_EQ(p.nextTimeDailyLuckySpin, "03/07/2024 10:00:00");
  EXPECT_EQ(mg::Log::Count(mg::LogLevel::Error), errors + 1);
  EXPECT_EQ(mg::Log::LastLine(), "needToClearData");
  EXPECT_EQ(Stored(), p.ToString());
}

// The counterpart of the reset: with no monsters there is nothing to clear, so level 12 and the
// coins stay and only the version is filled in.
TEST_F(PlayerManagerTest, ProfileWithoutVersionOrMonstersOnlyGetsTheVersion) {
  PlayerData saved;
  saved.coin = 5000;
  saved.levelProgress = 12;
  StoreProfile(saved.ToString());
  PlayerManager* pm = Start();
  EXPECT_EQ(pm->playerData.levelProgress, 12);
  EXPECT_EQ(pm->playerData.coin, 5000);
  EXPECT_EQ(pm->needToClearData, -1);
  EXPECT_EQ(pm->playerData.currentVersion, MERGELING_VERSION);
  EXPECT_EQ(Stored(), pm->playerData.ToString());
}

TEST_F(PlayerManagerTest, UnreadableProfileIsKeptAsideAndANewOneStarted) {
  // The first text is cut off and cannot be parsed. The second is valid JSON but not an object,
  // and must be treated the same way.
  for (const std::string text : {"{\"coin\": 12", "[1, 2, 3]"}) {
    SCOPED_TRACE(text);
    // The key holds one copy, so the newer unreadable profile replaces this one.
    store.SetString(StringConstant::key_PlayerData_unreadable, "an older unreadable one");
    StoreProfile(text);
    const int errors = mg::Log::Count(mg::LogLevel::Error);
    PlayerManager* pm = Start();
    EXPECT_EQ(store.GetString(StringConstant::key_PlayerData_unreadable, ""), text);
    EXPECT_EQ(mg::Log::Count(mg::LogLevel::Error), errors + 1);
    EXPECT_EQ(mg::Log::LastLine().rfind("KEY_PLAYER_DATA: the stored profile cannot be read", 0), 0u)
        << mg::Log::LastLine();
    EXPECT_EQ(pm->playerData.currentVersion, MERGELING_VERSION);
    EXPECT_EQ(pm->playerData.coin, 0);
    EXPECT_EQ(Stored(), pm->playerData.ToString());
    // Ends the manager before the next text is stored, so the second round starts from the store
    // alone.
    scene.reset();
  }
}

// One bad member does not discard the profile: the level is kept and the coins fall back to 0. The
// original text is set aside because the next save would overwrite it with that 0.
TEST_F(PlayerManagerTest, WronglyTypedMemberIsNamedAndTheOriginalKept) {
  const std::string text = R"({"coin": "lots", "levelProgress": 4, "currentVersion": "0.1.0"})";
  StoreProfile(text);
  PlayerManager* pm = Start();
  EXPECT_EQ(pm->playerData.levelProgress, 4);
  EXPECT_EQ(pm->playerData.coin, 0);
  EXPECT_EQ(store.GetString(StringConstant::key_PlayerData_unreadable, ""), text);
  // A prefix test, since the line goes on after the reason.
  EXPECT_EQ(mg::Log::LastLine().rfind("KEY_PLAYER_DATA: field \"coin\": expected a 64-bit integer", 0), 0u)
      << mg::Log::LastLine();
}

// A key that exists but holds no usable text is different from a missing key. It counts as damaged
// and is reported, unlike a first start.
TEST_F(PlayerManagerTest, ProfileStoredAsAnotherTypeIsKeptAsItIsAndANewOneStarted) {
  struct Case {
    mg::StoreValue value;
    const char* reason;
  };
  const Case cases[] = {{int32_t{7}, "it is a number, not text"},
                        {0.5f, "it is a number, not text"},
                        {std::string(), "it is empty"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reason);
    store.DeleteAll();
    // Calls the setter that matches the type held, so the store really contains an integer, a
    // float or a string. if constexpr is needed because the other branches would pass a value of
    // the wrong type.
    std::visit([&](const auto& v) {
      using T = std::decay_t<decltype(v)>;
      if constexpr (std::is_same_v<T, std::string>) store.SetString(StringConstant::key_PlayerData, v);
      else if constexpr (std::is_same_v<T, int32_t>) store.SetInt(StringConstant::key_PlayerData, v);
      else store.SetFloat(StringConstant::key_PlayerData, v);
    }, c.value);
    const int errors = mg::Log::Count(mg::LogLevel::Error);
    PlayerManager* pm = Start();
    // Compares the stored values with their types, so the integer 7 must be kept as an integer and
    // not as the text "7".
    EXPECT_EQ(store.All().at(StringConstant::key_PlayerData_unreadable), c.value);
    EXPECT_EQ(mg::Log::Count(mg::LogLevel::Error), errors + 1);
    EXPECT_EQ(mg::Log::LastLine(), std::string("KEY_PLAYER_DATA: the stored profile cannot be read (") + c.reason +
                                       "); it is kept under KEY_PLAYER_DATA_unreadable and a new profile is started");
    EXPECT_EQ(Stored(), pm->playerData.ToString());
    scene.reset();
  }
}

// A scene with the forms 0 (becomes 1), 1 and 30 (a boss), and at most
// 5 video spins and 1 free spin.
class PlayerManagerLimitsTest : public PlayerManagerTest {
 protected:
  // Fills the content, then starts both managers. It can be called again in one test, because the
  // forms are written over by id.
  PlayerManager* StartWithContent(const std::string& profile) {
    for (int32_t id : {0, 1, 30}) {
      MonsterScriptable form;
      form.id = id;
      form.isBoss = id == 30;
      content.monsterConfigs[id] = form;
    }
    content.gameConfig.maxDailySpinVideo = 5;
    content.gameConfig.maxDailySpinFree = 1;
    StoreProfile(profile);
    scene = std::make_unique<mg::Scene>(services);
    sceneCurrent_.emplace(*scene);
    // Must come before PlayerManager, which takes the known forms and the spin limits from this
    // content while it loads.
    scene->CreateObject("ConfigManager")->AddComponent<ConfigManager>(&content);
    return scene->CreateObject("PlayerManager")->AddComponent<PlayerManager>();
  }
  GameContent content;
};

// Of eight entries two survive. {0, 3} takes tile 3, so {1, 3} and the last {0, 3} are refused; 99
// is unknown, 30 is a boss, and 20 and -1 are no player tiles; {1, 6} is fine.
TEST_F(PlayerManagerLimitsTest, DeskEntriesThatCannotStandOnTheBoardAreDroppedInOneLine) {
  const std::string text = R"({"monsterOnDesk": [{"x": 0, "y": 3}, {"x": 1, "y": 3}, {"x": 99, "y": 4},
      {"x": 30, "y": 5}, {"x": 1, "y": 20}, {"x": 1, "y": -1}, {"x": 1, "y": 6}, {"x": 0, "y": 3}],
      "monsterPool": [0, 1], "currentVersion": "0.1.0"})";
  const int errors = mg::Log::Count(mg::LogLevel::Error);
  PlayerManager* pm = StartWithContent(text);
  // The first entry on a tile keeps it.
  EXPECT_EQ(pm->playerData.monsterOnDesk, (std::vector<Int2>{{0, 3}, {1, 6}}));
  // Six dropped entries still give one line, which lists them in the order they were stored.
  EXPECT_EQ(mg::Log::Count(mg::LogLevel::Error), errors + 1);
  EXPECT_EQ(mg::Log::LastLine(),
            "profile: desk entries dropped: form 1 on tile 3 (the tile is taken); form 99 on tile 4 (no such form); "
            "form 30 on tile 5 (a boss); form 1 on tile 20 (not a player tile); form 1 on tile -1 (not a player "
            "tile); form 0 on tile 3 (the tile is taken)");
  EXPECT_EQ(store.GetString(StringConstant::key_PlayerData_unreadable, ""), text);
}

// In the pool case the second 1 is a repeat and 77 is unknown, so both go. Form 30 stays: a boss
// may be in the collection though not on the desk. The last case puts values at or near their
// upper ends, such as 5 video spins of 5, and expects no correction.
TEST_F(PlayerManagerLimitsTest, ValuesOutOfRangeAreSetRightInOneLine) {
  struct Case {
    const char* members;
    const char* line;  // empty: nothing to set right
  };
  const Case cases[] = {
      {R"("coin": -5, "levelProgress": -2)", "coin -5 set to 0; levelProgress -2 set to 0"},
      {R"("loseStreak": -1)", "loseStreak -1 set to 0"},
      {R"("availableDailySpinVideo": 9, "availableDailySpinFree": 2)",
       "availableDailySpinVideo 9 set to 5; availableDailySpinFree 2 set to 1"},
      {R"("availableDailySpinVideo": -1)", "availableDailySpinVideo -1 set to 0"},
      {R"("monsterPool": [1, 0, 1, 77, 30])", "monsterPool form 1 left out; monsterPool form 77 left out"},
      {R"("coin": 9000000000000000000, "levelProgress": 2147483647, "availableDailySpinVideo": 5,
          "availableDailySpinFree": 1, "monsterPool": [0, 30])", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.members);
    const std::string text = std::string("{") + c.members + R"(, "currentVersion": "0.1.0"})";
    // Also removes the copy an earlier case set aside. It would otherwise spoil the check that a
    // valid profile leaves none.
    store.DeleteAll();
    const int errors = mg::Log::Count(mg::LogLevel::Error);
    PlayerManager* pm = StartWithContent(text);
    const PlayerData& p = pm->playerData;
    EXPECT_GE(p.coin, 0);
    EXPECT_GE(p.levelProgress, 0);
    EXPECT_GE(p.loseStreak, 0);
    EXPECT_TRUE(p.availableDailySpinVideo >= 0 && p.availableDailySpinVideo <= 5);
    EXPECT_TRUE(p.availableDailySpinFree >= 0 && p.availableDailySpinFree <= 1);
    // An empty expected line means the profile was in order: no error is logged and no copy is set
    // aside.
    if (*c.line) {
      EXPECT_EQ(mg::Log::Count(mg::LogLevel::Error), errors + 1);
      EXPECT_EQ(mg::Log::LastLine(), std::string("profile: values out of range: ") + c.line);
      EXPECT_EQ(store.GetString(StringConstant::key_PlayerData_unreadable, ""), text);
    } else {
      EXPECT_EQ(mg::Log::Count(mg::LogLevel::Error), errors);
      EXPECT_FALSE(store.HasKey(StringConstant::key_PlayerData_unreadable));
      EXPECT_EQ(p.monsterPool, (std::vector<int32_t>{0, 30}));
    }
    scene.reset();
  }
}

// Listeners already see the new count when the event arrives, but the store still holds the old
// one. A listener must not read the store to learn the balance.
TEST_F(PlayerManagerTest, SettingCoinRaisesOneEventThenSaves) {
  PlayerManager* pm = Start();
  std::vector<int64_t> seen;
  std::vector<std::string> storedAtEvent;
  pm->OnCoinChange.AddListener(nullptr, "hud", [&] {
    seen.push_back(pm->Coin());
    storedAtEvent.push_back(Stored());
  });
  // Moves the clock on by a minute so the time checked at the end can only come from this save,
  // not from the one at start.
  clock.AdvanceUtc(60);
  pm->SetCoin(750, CoinReason::DEVELOPER);
  EXPECT_EQ(seen, (std::vector<int64_t>{750}));
  EXPECT_EQ(pm->playerData.coin, 750);
  EXPECT_EQ(PlayerData::FromJson(mg::Json::parse(Stored())).coin, 750);
  EXPECT_EQ(PlayerData::FromJson(mg::Json::parse(storedAtEvent[0])).coin, 0);  // saved after the event
  EXPECT_EQ(store.GetString(StringConstant::key_Offline_Reward, ""), "03/07/2024 14:06:09");
}

// 250 - 50 leaves 200. Adding 100 to a balance 10 below the limit stops at the limit, since signed
// overflow would be undefined.
TEST_F(PlayerManagerTest, AddCoinSaturatesInsteadOfWrapping) {
  constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
  PlayerManager* pm = Start();
  int events = 0;
  pm->OnCoinChange.AddListener(nullptr, "count", [&] { ++events; });
  pm->AddCoin(250, CoinReason::DEVELOPER);
  pm->AddCoin(-50, CoinReason::DEVELOPER);
  EXPECT_EQ(pm->Coin(), 200);
  pm->SetCoin(kMax - 10, CoinReason::DEVELOPER);
  pm->AddCoin(100, CoinReason::DEVELOPER);
  EXPECT_EQ(pm->Coin(), kMax);
  // The four are three AddCoin calls and one SetCoin. The capped one raises its event like the
  // others.
  EXPECT_EQ(events, 4);
}

// Copies the entries out in the order ForEach visits them, which is oldest first, so tests can
// index them.
std::vector<CoinLedger::Entry> Entries(const PlayerManager& pm) {
  std::vector<CoinLedger::Entry> out;
  pm.ledger().ForEach([&out](const CoinLedger::Entry& e) { out.push_back(e); });
  return out;
}

// An entry holds the change that took effect, not the one asked for. Setting 250 to 100 is entered
// as -150, and adding 100 at 10 below the limit as 10.
TEST_F(PlayerManagerTest, LedgerEntersEveryChangeWithItsReasonAndTheChangeMade) {
  constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
  PlayerManager* pm = Start();
  pm->AddCoin(250, CoinReason::HIT);
  pm->SetCoin(100, CoinReason::PURCHASE);
  pm->SetCoin(kMax - 10, CoinReason::DEVELOPER);
  pm->AddCoin(100, CoinReason::HIT);  // held at the limit: 10 of it counts
  // The balance cannot move any more, yet the call is entered with amount 0.
  pm->AddCoin(100, CoinReason::HIT);
  const auto e = Entries(*pm);
  ASSERT_EQ(e.size(), 5u);
  const int64_t amounts[] = {250, -150, kMax - 110, 10, 0};
  const int64_t balances[] = {250, 100, kMax - 10, kMax, kMax};
  for (size_t i = 0; i < e.size(); ++i) {
    SCOPED_TRACE(i);
    // Entries are numbered from 1 in the order they were made.
    EXPECT_EQ(e[i].n, static_cast<int64_t>(i) + 1);
    // 0 stands for a change that belongs to no offer.
    EXPECT_EQ(e[i].offerId, 0);
    EXPECT_EQ(e[i].amount, amounts[i]);
    EXPECT_EQ(e[i].balance, balances[i]);
  }
  EXPECT_STREQ(CoinReasonName(e[1].reason), "purchase");
}

TEST_F(PlayerManagerTest, LedgerKeepsTheLatestEntriesOldestFirst) {
  PlayerManager* pm = Start();
  // Eight more than the ledger keeps, so entries 1 to 8 fall out and the oldest one left is number
  // 9.
  const int64_t total = CoinLedger::kKept + 8;
  for (int64_t i = 0; i < total; ++i) pm->AddCoin(1, CoinReason::HIT);
  const auto e = Entries(*pm);
  ASSERT_EQ(e.size(), CoinLedger::kKept);
  EXPECT_EQ(e.front().n, total - static_cast<int64_t>(CoinLedger::kKept) + 1);
  EXPECT_EQ(e.back().n, total);
  // Every change added 1 to an empty balance, so the last balance equals the number of changes,
  // including those no longer kept.
  EXPECT_EQ(e.back().balance, total);
}

// The offer id decides, not the reason or the amount. A second claim with another reason, more
// coins and another monster is refused as a whole and leaves one warning.
TEST_F(PlayerManagerTest, AnOfferPaysOnceWhicheverWayItIsClaimed) {
  PlayerManager* pm = Start();
  const int64_t offer = pm->NewOfferId();
  EXPECT_TRUE(pm->PayOffer(offer, CoinReason::DAILY_WHEEL, 500, {16}));
  const int warnings = mg::Log::Count(mg::LogLevel::Warning);
  EXPECT_FALSE(pm->PayOffer(offer, CoinReason::REWARD_DOUBLE, 1000, {17}));
  EXPECT_EQ(mg::Log::Count(mg::LogLevel::Warning), warnings + 1);
  EXPECT_NE(mg::Log::LastLine().find("offer " + std::to_string(offer) + " has paid already"), std::string::npos)
      << mg::Log::LastLine();
  EXPECT_FALSE(pm->PayOffer(0, CoinReason::OFFLINE, 10)) << "no offer id, no payment";
  EXPECT_EQ(pm->Coin(), 500);
  // 17 is missing because the refused claim must not give its monster either.
  EXPECT_EQ(pm->playerData.monsterPool, (std::vector<int32_t>{16}));
  const auto e = Entries(*pm);
  // Neither refused payment left an entry in the ledger.
  ASSERT_EQ(e.size(), 1u);
  EXPECT_EQ(e[0].offerId, offer);
  EXPECT_EQ(e[0].reason, CoinReason::DAILY_WHEEL);
  // An offer of monsters only is entered too, with 0 coins.
  EXPECT_TRUE(pm->PayOffer(pm->NewOfferId(), CoinReason::RESULT_CLAIM, 0, {17}));
  EXPECT_EQ(Entries(*pm).back().amount, 0);
  EXPECT_EQ(PlayerData::FromJson(mg::Json::parse(Stored())).monsterPool, (std::vector<int32_t>{16, 17}));
}

// Coins and the cleared result have to reach the store together. If they were saved apart, a stop
// between them could leave a paid result still waiting to be claimed.
TEST_F(PlayerManagerTest, PayingThePendingResultClearsItInTheSameSave) {
  PlayerManager* pm = Start();
  const int64_t other = pm->NewOfferId();
  pm->playerData.pendingResult.offerId = pm->NewOfferId();
  pm->playerData.pendingResult.rewards.resize(1);
  pm->SavePlayerData();
  // Paying an unrelated offer must leave the waiting result alone, even though it saves the
  // profile.
  EXPECT_TRUE(pm->PayOffer(other, CoinReason::OFFLINE, 5));
  EXPECT_TRUE(PlayerData::FromJson(mg::Json::parse(Stored())).pendingResult.pending()) << "another offer";
  EXPECT_TRUE(pm->PayOffer(pm->playerData.pendingResult.offerId, CoinReason::RESULT_CLAIM, 1000));
  const PlayerData saved = PlayerData::FromJson(mg::Json::parse(Stored()));
  EXPECT_FALSE(saved.pendingResult.pending());
  // 5 from the first offer and 1000 from the result.
  EXPECT_EQ(saved.coin, 1005);
}

TEST_F(PlayerManagerTest, OfferIdsStayUniqueAcrossRestarts) {
  PlayerManager* pm = Start();
  pm->NewOfferId();
  const int64_t paid = pm->NewOfferId();
  pm->PayOffer(paid, CoinReason::FREE_GIFT, 5);
  // This id is lost with the run, so the next run hands out the same number again. That does no
  // harm, as nothing was paid under it.
  pm->NewOfferId();  // handed out, never paid nor saved: the game is killed now
  // A second start on the same store, without a quit, so only what PayOffer saved is carried over.
  pm = Start();
  EXPECT_EQ(pm->NewOfferId(), paid + 1);
  EXPECT_EQ(pm->ledger().count(), 0) << "the ledger is the run's";
}

// Had the -40 stayed in the balance, adding 5 would save -35. The entry shows that the change is
// counted from the corrected 0.
TEST_F(PlayerManagerTest, ANegativeStoredCountStartsAtZeroAndTheFirstChangeAddsUp) {
  StoreProfile(R"({"coin": -40, "levelProgress": 2, "currentVersion": "0.2.0"})");
  PlayerManager* pm = Start();
  EXPECT_EQ(pm->Coin(), 0);
  pm->AddCoin(5, CoinReason::HIT);
  EXPECT_EQ(PlayerData::FromJson(mg::Json::parse(Stored())).coin, 5);
  const auto e = Entries(*pm);
  ASSERT_EQ(e.size(), 1u);
  EXPECT_EQ(e[0].amount, 5);
  EXPECT_EQ(e[0].balance, 5);
}

// Quitting is the last chance to store changes made directly in playerData. The profile caught
// with the event already has level 7, so the save came first.
TEST_F(PlayerManagerTest, QuitSavesThenReportsTheLevel) {
  PlayerManager* pm = Start();
  pm->playerData.levelProgress = 7;  // changed without a save, as after a battle
  scene->Quit();
  ASSERT_EQ(analytics.events.size(), 1u);
  const auto& e = analytics.events[0];
  EXPECT_EQ(e.name, "PlayerQuit");
  ASSERT_EQ(e.params.size(), 1u);
  EXPECT_EQ(e.params[0].first, "level");
  // The value is a variant, so the comparison also fixes its type as a 32-bit integer.
  EXPECT_EQ(e.params[0].second, mg::AnalyticsValue(int32_t{7}));
  EXPECT_EQ(PlayerData::FromJson(mg::Json::parse(e.storedProfile)).levelProgress, 7);
}

// Code that runs after a scene has ended can test Instance for null instead of reaching a
// destroyed manager.
TEST_F(PlayerManagerTest, InstanceIsClearedWithTheScene) {
  Start();
  EXPECT_NE(PlayerManager::Instance, nullptr);
  scene.reset();
  EXPECT_EQ(PlayerManager::Instance, nullptr);
}

}  // namespace
