#include "data/PlayerManager.h"

#include <cstdint>
#include <string>

#include "data/Coins.h"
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
  if (playerData.coin < 0) {
    mg::Log::Warning("profile: coin " + std::to_string(playerData.coin) + " is below 0; set to 0");
    SetCoin(0, CoinReason::SATURATION);
  }
}

void PlayerManager::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

void PlayerManager::CreateNew() {
  playerData = PlayerData();
  playerData.currentVersion = ApplicationVersion();
}

void PlayerManager::LoadOrCreate() {
  mg::KeyValueStore* store = mg::Svc().store;
  const std::string text = store ? store->GetString(StringConstant::key_PlayerData, "") : "";
  if (text.empty()) {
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
                   "; that member keeps its default and the stored text is kept under " +
                   StringConstant::key_PlayerData_unreadable);
  }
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
