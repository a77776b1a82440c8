/*
 * Keeps the player's profile: small edits to the monster pool and the desk, and the way to JSON
 * and back. ToJson and Read share their member names, so a new member has to be added to both.
 */
#include "data/PlayerData.h"

#include <algorithm>

#include "data/RecordReader.h"

void PlayerData::AddToMonsterCollection(int32_t id) {
  if (std::find(monsterPool.begin(), monsterPool.end(), id) == monsterPool.end())
    monsterPool.push_back(id);
}

void PlayerData::RemoveMonster(int32_t tileId) {
  for (auto it = monsterOnDesk.rbegin(); it != monsterOnDesk.rend(); ++it) {
    if (it->y == tileId) {
      // A reverse iterator's base() lies one place behind its element, hence the extra step. With
      // three entries and a match at index 1, it.base() is index 2 and next(it).base() is index 1.
      // The erase invalidates the loop's iterator, so the method returns at once.
      monsterOnDesk.erase(std::next(it).base());
      return;
    }
  }
}

mg::Json PlayerData::ToJson() const {
  mg::Json j = mg::Json::object();
  mg::Json desk = mg::Json::array();
  for (const auto& e : monsterOnDesk) desk.push_back(mg::ToJson(e));
  j["monsterOnDesk"] = std::move(desk);
  j["monsterPool"] = monsterPool;
  j["coin"] = coin;
  j["loseStreak"] = loseStreak;
  j["levelProgress"] = levelProgress;
  j["nextTimeDailyLuckySpinVideo"] = nextTimeDailyLuckySpinVideo;
  j["nextTimeDailyLuckySpin"] = nextTimeDailyLuckySpin;
  j["availableDailySpinVideo"] = availableDailySpinVideo;
  j["availableDailySpinFree"] = availableDailySpinFree;
  j["currentVersion"] = currentVersion;
  j["lastOfferId"] = lastOfferId;
  // Left out when nothing is pending; the reader then keeps the default offerId of 0, which means
  // the same.
  if (pendingResult.pending()) j["pendingResult"] = pendingResult.ToJson();
  return j;
}

std::string PlayerData::ToString() const { return ToJson().dump(); }

void PlayerData::Read(RecordReader& r) {
  r.Read("monsterOnDesk", monsterOnDesk);
  r.Read("monsterPool", monsterPool);
  r.Read("coin", coin);
  r.Read("loseStreak", loseStreak);
  r.Read("levelProgress", levelProgress);
  r.Read("nextTimeDailyLuckySpinVideo", nextTimeDailyLuckySpinVideo);
  r.Read("nextTimeDailyLuckySpin", nextTimeDailyLuckySpin);
  r.Read("availableDailySpinVideo", availableDailySpinVideo);
  r.Read("availableDailySpinFree", availableDailySpinFree);
  r.Read("currentVersion", currentVersion);
  r.Read("lastOfferId", lastOfferId);
  r.ReadRecord("pendingResult", pendingResult);
  r.RejectUnknown();
}

PlayerData PlayerData::FromJson(const mg::Json& json, std::string* problem) {
  PlayerData data;
  RecordReader reader(json, RecordReader::Mode::Lenient);
  data.Read(reader);
  // Taken after Read, since the reader meets the problems while the members are being read.
  if (problem) *problem = reader.problem();
  return data;
}
