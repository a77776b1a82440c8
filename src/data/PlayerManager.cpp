#include "data/PlayerManager.h"

#include <algorithm>
#include <array>
#include <limits>
#include <variant>
#include <cstdint>
#include <string>

#include "data/Coins.h"
#include "data/ConfigManager.h"
#include "data/GameContent.h"
#include "data/StringConstant.h"
#include "platform/Analytics.h"
#include "platform/Clock.h"
#include "platform/KeyValueStore.h"
#include "platform/Log.h"
#include "platform/Scene.h"

PlayerManager* PlayerManager::Instance = nullptr;

const char* PlayerManager::ApplicationVersion() { return MERGELING_VERSION; }

void PlayerManager::Awake() {
  Instance = this;
  LoadOrCreate();
}

void PlayerManager::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

void PlayerManager::CreateNew() {
  playerData = PlayerData();
  playerData.currentVersion = ApplicationVersion();
}

namespace {

// Why a stored profile that is present gives no text.
std::string NotTextReason(const mg::KeyValueStore& store) {
  const auto all = store.All();
  const auto it = all.find(StringConstant::key_PlayerData);
  if (it == all.end()) return "it is binary data or a number out of range, not text";
  if (std::holds_alternative<std::string>(it->second)) return "it is empty";
  return "it is a number, not text";
}

// "form 3 on tile 4"
std::string Entry(const mg::Int2& e) {
  return "form " + std::to_string(e.x) + " on tile " + std::to_string(e.y);
}

void Note(std::string& list, const std::string& item) { list += (list.empty() ? "" : "; ") + item; }

// Raises or lowers `value` into [low, high] and notes the change.
template <class T>
void Clamp(T& value, T low, T high, const char* name, std::string& notes) {
  const T kept = std::clamp(value, low, high);
  if (kept == value) return;
  Note(notes, std::string(name) + " " + std::to_string(value) + " set to " + std::to_string(kept));
  value = kept;
}

}  // namespace

void PlayerManager::LoadOrCreate() {
  mg::KeyValueStore* store = mg::Svc().store;
  const std::string text = store ? store->GetString(StringConstant::key_PlayerData, "") : "";
  if (text.empty()) {
    if (store && store->HasKey(StringConstant::key_PlayerData)) {
      // Not written by this game (another tool, a damaged file): kept as it is
      // stored, so it can still be looked at or repaired.
      store->CopyKey(StringConstant::key_PlayerData, StringConstant::key_PlayerData_unreadable);
      mg::Log::Error(std::string(StringConstant::key_PlayerData) + ": the stored profile cannot be read (" +
                     NotTextReason(*store) + "); it is kept under " + StringConstant::key_PlayerData_unreadable +
                     " and a new profile is started");
    }
    CreateNew();
    SavePlayerData();
    return;
  }

  std::string reason;
  auto json = mg::ParseJson(text, &reason);
  if (json && !json->is_object()) reason = "not a JSON object";
  if (!json || !json->is_object()) {
    // Keep what was there, so a broken save can still be looked at or repaired.
    store->SetString(StringConstant::key_PlayerData_unreadable, text);
    mg::Log::Error(std::string(StringConstant::key_PlayerData) + ": the stored profile cannot be read (" +
                   reason + "); it is kept under " + StringConstant::key_PlayerData_unreadable +
                   " and a new profile is started");
    CreateNew();
    SavePlayerData();
    return;
  }

  std::string problem;
  playerData = PlayerData::FromJson(*json, &problem);
  if (!problem.empty()) {
    // The members that read are used; the original text is kept aside.
    store->SetString(StringConstant::key_PlayerData_unreadable, text);
    mg::Log::Error(std::string(StringConstant::key_PlayerData) + ": " + problem +
                   "; what does not read is left at its default or out of the list, and the stored text is "
                   "kept under " + StringConstant::key_PlayerData_unreadable);
  }
  if (!KeepWithinLimits() && problem.empty())
    store->SetString(StringConstant::key_PlayerData_unreadable, text);
  if (!playerData.currentVersion.empty()) return;

  // A profile from before the version field: monsters and progress from that
  // time do not carry over.
  playerData.currentVersion = ApplicationVersion();
  if (!playerData.monsterOnDesk.empty() || !playerData.monsterPool.empty()) {
    playerData.monsterPool.clear();
    playerData.monsterOnDesk.clear();
    needToClearData = playerData.levelProgress;
    playerData.levelProgress = 0;
    playerData.coin = 0;
    mg::Log::Error("needToClearData");
  }
  SavePlayerData();
}

bool PlayerManager::KeepWithinLimits() {
  PlayerData& p = playerData;
  const ConfigManager* config = ConfigManager::Instance;
  // Without the forms (a test scene without content) only tiles are checked.
  auto formProblem = [&](int32_t form) -> const char* {
    if (!config) return nullptr;
    const auto it = config->monsterConfigs.find(form);
    if (it == config->monsterConfigs.end()) return "no such form";
    return it->second.isBoss ? "a boss" : nullptr;
  };

  // Two entries on one tile would each become a monster, and moves and
  // restarts would multiply them; the first entry keeps the tile.
  constexpr int32_t kPlayerTiles = GameContent::kFirstEnemyTile;  // tiles 0 .. 19
  std::string dropped;
  std::array<bool, kPlayerTiles> taken{};
  std::vector<mg::Int2> desk;
  for (const mg::Int2& e : p.monsterOnDesk) {
    const char* why = formProblem(e.x);
    if (!why && (e.y < 0 || e.y >= kPlayerTiles)) why = "not a player tile";
    if (!why && taken[static_cast<size_t>(e.y)]) why = "the tile is taken";
    if (why) {
      Note(dropped, Entry(e) + " (" + why + ")");
      continue;
    }
    taken[static_cast<size_t>(e.y)] = true;
    desk.push_back(e);
  }
  if (!dropped.empty()) {
    p.monsterOnDesk = std::move(desk);
    mg::Log::Error("profile: desk entries dropped: " + dropped);
  }

  std::string set;
  constexpr int32_t kMaxInt = std::numeric_limits<int32_t>::max();
  Clamp<int64_t>(p.coin, 0, std::numeric_limits<int64_t>::max(), "coin", set);
  Clamp(p.levelProgress, 0, kMaxInt, "levelProgress", set);
  Clamp(p.loseStreak, 0, kMaxInt, "loseStreak", set);
  if (config) {
    Clamp(p.availableDailySpinVideo, 0, std::max(0, config->gameConfig.maxDailySpinVideo),
          "availableDailySpinVideo", set);
    Clamp(p.availableDailySpinFree, 0, std::max(0, config->gameConfig.maxDailySpinFree),
          "availableDailySpinFree", set);
  }
  // The collection holds each known form once (bosses too: the developer
  // panel adds every form).
  std::vector<int32_t> pool;
  for (int32_t form : p.monsterPool) {
    if (std::find(pool.begin(), pool.end(), form) != pool.end() ||
        (config && !config->monsterConfigs.count(form))) {
      Note(set, "monsterPool form " + std::to_string(form) + " left out");
      continue;
    }
    pool.push_back(form);
  }
  p.monsterPool = std::move(pool);
  if (!set.empty()) mg::Log::Error("profile: values out of range: " + set);
  return dropped.empty() && set.empty();
}

void PlayerManager::ChangeCoin(int64_t value, CoinReason reason, int64_t offerId) {
  // The change made, not the one asked: 0 when the count is already at its limit.
  int64_t change = 0;
  if (__builtin_sub_overflow(value, playerData.coin, &change)) change = value > playerData.coin ? INT64_MAX : INT64_MIN;
  playerData.coin = value;
  _ledger.Add(reason, offerId, change, value);
  OnCoinChange.Invoke();
}

void PlayerManager::SetCoin(int64_t value, CoinReason reason) {
  ChangeCoin(value, reason, 0);
  SavePlayerData();
}

void PlayerManager::AddCoin(int64_t amount, CoinReason reason) {
  SetCoin(AddCoinsSaturating(Coin(), amount), reason);
}

bool PlayerManager::PayOffer(int64_t offerId, CoinReason reason, int64_t coins, const std::vector<int32_t>& monsters) {
  if (offerId <= 0 || _ledger.HasPaid(offerId)) {
    mg::Log::Warning("ledger: offer " + std::to_string(offerId) + (offerId <= 0 ? " is no offer" : " has paid already") +
                     "; " + CoinReasonName(reason) + " of " + std::to_string(coins) + " coins refused");
    return false;
  }
  for (int32_t id : monsters) playerData.AddToMonsterCollection(id);
  if (playerData.pendingResult.offerId == offerId) playerData.pendingResult = PendingResult();
  ChangeCoin(AddCoinsSaturating(Coin(), coins), reason, offerId);
  SavePlayerData();
  return true;
}

void PlayerManager::WriteNewProfile(mg::KeyValueStore& store, int64_t lastOfferId) {
  PlayerData fresh;
  fresh.currentVersion = ApplicationVersion();
  fresh.lastOfferId = lastOfferId;
  store.SetString(StringConstant::key_PlayerData, fresh.ToString());
}

int64_t PlayerManager::NewOfferId() {
  // Only an edited profile holds these; ids must stay above 0.
  if (playerData.lastOfferId < 0 || playerData.lastOfferId == INT64_MAX) playerData.lastOfferId = 0;
  return ++playerData.lastOfferId;
}

void PlayerManager::SavePlayerData() {
  mg::Services& s = mg::Svc();
  if (!s.store) return;
  if (s.clock) s.store->SetString(StringConstant::key_Offline_Reward, s.clock->UtcNow().ToText());
  s.store->SetString(StringConstant::key_PlayerData, playerData.ToString());
  OnSaved.Invoke();
}

void PlayerManager::OnApplicationFocus(bool hasFocus) {
  // A phone may end a game in the background without a quit: save on the way out.
  if (!hasFocus) SavePlayerData();
}

void PlayerManager::OnApplicationQuit() {
  SavePlayerData();
  if (mg::AnalyticsService* a = mg::Svc().analyticsA)
    a->LogEvent("PlayerQuit", {{"level", playerData.levelProgress}});  // 32-bit, as the event defines it
}
