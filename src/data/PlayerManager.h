#pragma once
// Owns the player profile for the run: loads or creates it when the scene is
// built, and saves it to the key-value store.
#include <cstdint>

#include "data/PlayerData.h"
#include "platform/Event.h"
#include "platform/GameObject.h"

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
  // Every coin change goes through here: it raises OnCoinChange, then saves.
  void SetCoin(int64_t value);
  // Coin() + amount, held at the 64-bit limits instead of wrapping.
  void AddCoin(int64_t amount);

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
};
