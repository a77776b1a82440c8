#pragma once
// Everything the game remembers about the player, saved as one JSON record.
#include <cstdint>
#include <string>
#include <vector>

#include "data/PendingResult.h"
#include "platform/Json.h"

class RecordReader;

class PlayerData {
 public:
  // One entry per monster on a player tile: x = form id, y = tile id (0..19),
  // in the order they were added.
  std::vector<mg::Int2> monsterOnDesk;
  // Every form ever obtained, once each, in order of first acquisition.
  std::vector<int32_t> monsterPool;
  int64_t coin = 0;
  int32_t loseStreak = 0;
  int32_t levelProgress = 0;
  std::string nextTimeDailyLuckySpinVideo;
  std::string nextTimeDailyLuckySpin;
  int32_t availableDailySpinVideo = 0;
  int32_t availableDailySpinFree = 0;
  std::string currentVersion;  // the application version that created the profile
  // The last offer id handed out: ids stay unique across restarts.
  int64_t lastOfferId = 0;
  // Written only while a result waits for its claim.
  PendingResult pendingResult;

  void AddToMonsterCollection(int32_t id);
  // Removes the latest desk entry on `tileId`, if any.
  void RemoveMonster(int32_t tileId);

  std::string ToString() const;
  mg::Json ToJson() const;
  void Read(RecordReader& r);
  // Members that are missing or of the wrong type keep their defaults; the
  // first wrong one is described in `problem`.
  static PlayerData FromJson(const mg::Json& json, std::string* problem = nullptr);
};
