#pragma once
// Owns the player profile for the run: loads or creates it when the scene is
// built, and saves it to the key-value store.
#include <cstdint>
#include <vector>

#include "data/CoinLedger.h"
#include "data/CoinReason.h"
#include "data/PlayerData.h"
#include "platform/Event.h"
#include "platform/GameObject.h"
#include "platform/KeyValueStore.h"

class PlayerManager : public mg::Behaviour {
 public:
  static PlayerManager* Instance;

  PlayerData playerData;
  mg::MyEvent OnCoinChange;
  // Raised after every profile save (the music volume is saved with it).
  mg::MyEvent OnSaved;
  // After a version reset: the level the wiped profile had reached.
  int32_t needToClearData = -1;

  void Awake() override;
  void OnDestroy() override;
  void OnApplicationQuit() override;
  void OnApplicationFocus(bool hasFocus) override;

  int64_t Coin() const { return playerData.coin; }
  // Every coin change goes through these three: each enters the ledger with
  // its reason, raises OnCoinChange, then saves.
  void SetCoin(int64_t value, CoinReason reason);
  // Coin() + amount, held at the 64-bit limits instead of wrapping.
  void AddCoin(int64_t amount, CoinReason reason);
  // Pays offer `offerId` its coins and monsters (into the collection) as one
  // ledger entry (0 coins included) and one save, and clears the pending
  // result it settles. The one place an offer is refused a second payment:
  // false and one log line, nothing paid.
  bool PayOffer(int64_t offerId, CoinReason reason, int64_t coins, const std::vector<int32_t>& monsters = {});
  // A fresh offer id from the profile's counter. It is saved with the next
  // save; every payment is one, so a paid id is never handed out again.
  int64_t NewOfferId();
  const CoinLedger& ledger() const { return _ledger; }
  // Writes a new profile into `store` that goes on counting offers from
  // `lastOfferId` (for a reset, while no scene runs).
  static void WriteNewProfile(mg::KeyValueStore& store, int64_t lastOfferId);

  // The presence timestamp, then the profile.
  void SavePlayerData();

  // The version written into new profiles.
  static const char* ApplicationVersion();

 private:
  void LoadOrCreate();
  void CreateNew();
  // Drops desk entries that cannot stand on the board (an unknown form or a
  // boss, no player tile, a tile already taken: the first entry keeps it) and
  // sets values out of their range right, one error line for each kind; true
  // when nothing had to change.
  bool KeepWithinLimits();
  void ChangeCoin(int64_t value, CoinReason reason, int64_t offerId);

  CoinLedger _ledger;
};
