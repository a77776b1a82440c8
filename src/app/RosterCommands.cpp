/*
 * Both commands parse and check the whole line into local lists before they change anything, so a
 * rejected line leaves the profile, the store and the board as they were. desk then writes to the
 * player's profile, and enemies to the level config and the key-value store. HomeManager reloads
 * the matching half of the board last, once the new data is in place.
 */
#include "app/RosterCommands.h"

#include <charconv>
#include <cmath>
#include <set>

#include "app/ScriptCommand.h"
#include "board/BoardMonsters.h"
#include "board/DataLevelToSave.h"
#include "board/HomeManager.h"
#include "board/MapGridManager.h"
#include "data/ConfigManager.h"
#include "data/MonsterInfo.h"
#include "data/PlayerData.h"
#include "data/StringConstant.h"
#include "platform/FloatText.h"
#include "platform/KeyValueStore.h"
#include "platform/Scene.h"
#include "ui/UIManager.h"

namespace RosterCommands {
namespace {

// Also the first enemy tile: ids 0 to 19 are the player's, 20 to 39 the enemy's.
constexpr int32_t kPlayerTiles = 20;
constexpr int32_t kAllTiles = 40;
constexpr float kMaxBonus = 1000;

bool ToInt(const std::string& s, int32_t* out) {
  auto r = std::from_chars(s.data(), s.data() + s.size(), *out);
  return !s.empty() && r.ec == std::errc() && r.ptr == s.data() + s.size();
}

// The finite test refuses infinity and NaN, which would otherwise spread through the stats they
// multiply.
bool ToFloat(const std::string& s, float* out) {
  auto r = mg::FloatFromChars(s.data(), s.data() + s.size(), *out);
  return !s.empty() && r.ec == std::errc() && r.ptr == s.data() + s.size() && std::isfinite(*out);
}

// The word only opens the message, so the error shows which part of the line was wrong.
std::string CheckForm(const std::string& word, int32_t form) {
  if (!BoardMonsters::Config(form)) return word + ": no monster form " + std::to_string(form);
  return "";
}

std::string Desk(const ScriptCall& c) {
  const std::vector<std::string>& w = c.w;
  if (w.size() < 2) return c.Needs();
  PlayerData* profile = BoardMonsters::Profile();
  if (!profile || !HomeManager::Instance) return "desk: no home board to lay out";
  std::vector<mg::Int2> desk;
  std::set<int32_t> tiles;
  for (size_t i = 1; i < w.size(); ++i) {
    const size_t colon = w[i].find(':');
    int32_t tile = 0, form = 0;
    // Splits at the first colon: "3:7" is tile 3, form 7, and "3:7:1" fails because "7:1" is no
    // whole number. The npos test must come first, since npos + 1 wraps to 0.
    if (colon == std::string::npos || !ToInt(w[i].substr(0, colon), &tile) || !ToInt(w[i].substr(colon + 1), &form))
      return w[i] + ": not TILE:FORM";
    if (tile < 0 || tile >= kPlayerTiles) return w[i] + ": tile " + std::to_string(tile) + " is not a player tile (0-19)";
    // insert reports false in `second` when the tile is already in the set.
    if (!tiles.insert(tile).second) return w[i] + ": tile " + std::to_string(tile) + " is given twice";
    if (std::string why = CheckForm(w[i], form); !why.empty()) return why;
    // Stored the other way round from how it is typed: x is the form and y the tile, so "3:7"
    // becomes {7, 3}.
    desk.push_back({form, tile});
  }
  // Replaces the whole desk; tiles the line does not name end up empty.
  profile->monsterOnDesk = desk;
  for (const mg::Int2& e : desk) profile->AddToMonsterCollection(e.x);
  BoardMonsters::SaveProfile();
  HomeManager::Instance->LoadPlayerMonster();
  if (UIManager::Instance) UIManager::Instance->ShowFightButton();
  return "";
}

std::string Enemies(const ScriptCall& c) {
  const std::vector<std::string>& w = c.w;
  if (w.size() < 2) return c.Needs();
  PlayerData* profile = BoardMonsters::Profile();
  if (!profile || !HomeManager::Instance) return "enemies: no home board to lay out";
  std::vector<MonsterInfo> level;
  std::set<int32_t> tiles;
  for (size_t i = 1; i < w.size(); ++i) {
    const std::string& word = w[i];
    const size_t at = word.find('@');
    const size_t colon = word.find(':');
    // Fresh for each word, so bonuses left out keep MonsterInfo's defaults and do not carry over
    // from the word before.
    MonsterInfo info;
    // In "7@23:1,0,2" the @ is at 1 and the colon at 4, so the tile takes 4 - 1 - 1 = 2
    // characters, "23". Without a colon it takes the rest. A colon ahead of the @ already fails in
    // the form number, before that length could wrap below zero.
    if (at == std::string::npos || !ToInt(word.substr(0, at), &info.monsterId) ||
        !ToInt(word.substr(at + 1, colon == std::string::npos ? std::string::npos : colon - at - 1), &info.tileId))
      return word + ": not FORM@TILE[:HP,DEF,DMG]";
    if (colon != std::string::npos) {
      const std::string bonus = word.substr(colon + 1);
      // For "1,0,2" the commas are at 1 and 3. When the first is missing, c2 becomes npos too, so
      // one test covers both. A fourth value fails because "2,5" is not a single number.
      const size_t c1 = bonus.find(','), c2 = c1 == std::string::npos ? c1 : bonus.find(',', c1 + 1);
      if (c2 == std::string::npos || !ToFloat(bonus.substr(0, c1), &info.hpBonusMulti) ||
          !ToFloat(bonus.substr(c1 + 1, c2 - c1 - 1), &info.defBonusMulti) ||
          !ToFloat(bonus.substr(c2 + 1), &info.damageBonusMulti))
        return word + ": the bonus is not HP,DEF,DMG";
      // Beyond a level file's (-1, 10] for strong test enemies, but a unit keeps
      // some of each stat and every stat stays a finite number.
      for (float v : {info.hpBonusMulti, info.defBonusMulti, info.damageBonusMulti})
        if (!(v > -1 && v <= kMaxBonus)) return word + ": a bonus multiplier is outside (-1, 1000]";
    }
    if (info.tileId < kPlayerTiles || info.tileId >= kAllTiles)
      return word + ": tile " + std::to_string(info.tileId) + " is not an enemy tile (20-39)";
    if (!tiles.insert(info.tileId).second) return word + ": tile " + std::to_string(info.tileId) + " is given twice";
    if (std::string why = CheckForm(word, info.monsterId); !why.empty()) return why;
    level.push_back(info);
  }
  // A hand-made level is replaced for this run; any other is stored as the
  // level to fight, as a generated one would be.
  if (ConfigManager* configs = ConfigManager::Instance) {
    // Changes the loaded config in memory only, and only when the current level has an entry.
    auto hand = configs->levelConfigs.find(profile->levelProgress);
    if (hand != configs->levelConfigs.end()) hand->second.monstersInfo = level;
  }
  DataLevelToSave save;
  save.data = level;
  // Done in both cases, hand-made level or not, and skipped when there is no store.
  if (mg::KeyValueStore* store = mg::Svc().store) store->SetString(StringConstant::key_level_data, save.ToString());
  HomeManager::Instance->LoadCurrentLevel();
  return "";
}

}  // namespace

std::vector<ScriptCommand> Commands() {
  return {
      {"desk", "TILE:FORM ...", Desk},
      {"enemies", "FORM@TILE[:HP,DEF,DMG] ...", Enemies},
  };
}

}  // namespace RosterCommands
