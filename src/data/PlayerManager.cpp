#include "data/PlayerManager.h"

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

void PlayerManager::SetCoin(int64_t value) {
  playerData.coin = value;
  OnCoinChange.Invoke();
  SavePlayerData();
}

void PlayerManager::AddCoin(int64_t amount) { SetCoin(AddCoinsSaturating(Coin(), amount)); }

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
