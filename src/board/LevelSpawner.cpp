/*
 * Picks the enemy placements for the player's current level and puts bought monsters on the
 * player's tiles. GetLevel takes the hand-made level if the current progress has one; otherwise it
 * replays the stored level or rolls a new one, and it stores the result before returning a copy.
 * Rolling goes through Place, which marks each enemy tile it uses as taken, so those tiles have to
 * be free beforehand. A purchase works on the player's tiles and the saved desk instead, and
 * reports a lack of tiles or a success through events.
 */
#include "board/LevelSpawner.h"

#include <algorithm>
#include <string>

#include "battle/BattleManager.h"
#include "battle/MonsterBase.h"
#include "board/BoardMonsters.h"
#include "board/BoardTemplates.h"
#include "board/DataLevelToSave.h"
#include "board/MapGridManager.h"
#include "board/TileGrid.h"
#include "data/ConfigManager.h"
#include "data/PlayerManager.h"
#include "data/StringConstant.h"
#include "platform/KeyValueStore.h"
#include "platform/Log.h"
#include "platform/Pool.h"
#include "platform/Random.h"
#include "platform/Scene.h"
#include "platform/Tween.h"
#include "services/GameSounds.h"

LevelSpawner* LevelSpawner::Instance = nullptr;

namespace {

// The default board of 5 by 8 has 40 tiles: ids 0 to 19 are the player's and 20 to 39 the enemy's.
// kFirstEnemyTile has to agree with kPlayerTiles in MapGridManager.cpp, or stored levels would be
// checked against the wrong side.
constexpr int32_t kMaxEnemies = 20;
constexpr int32_t kFirstEnemyTile = 20;
constexpr float kSpecialLevelChance = 0.1f;
constexpr int32_t kStrongBonusFromLevel = 20;
constexpr float kPopInTime = 0.3f;
constexpr float kSpinTime = 0.5f;
constexpr float kFxLift = 0.1f;

mg::Random& Rng() {
  static mg::Random fallback;  // only when the scene has no generator of its own
  mg::Random* r = mg::Svc().random;
  return r ? *r : fallback;
}

// Without a profile the progress counts as 0, which also selects the early-level bonus rule in
// BonusMultiplier.
int32_t LevelProgress() {
  const PlayerData* p = BoardMonsters::Profile();
  return p ? p->levelProgress : 0;
}

}  // namespace

void LevelSpawner::Awake() { Instance = this; }

void LevelSpawner::OnDestroy() {
  // Cleared only while it still points here, so a newer spawner that has already taken over stays
  // registered.
  if (Instance == this) Instance = nullptr;
}

const std::vector<MonsterInfo>& LevelSpawner::currentLevel() const { return _listCurrentLevelMonster; }

std::vector<MonsterInfo> LevelSpawner::GetLevel() {
  const int32_t level = LevelProgress();
  mg::KeyValueStore* store = mg::Svc().store;
  const LevelScriptable* handMade = nullptr;
  if (ConfigManager::Instance) {
    auto it = ConfigManager::Instance->levelConfigs.find(level);
    if (it != ConfigManager::Instance->levelConfigs.end()) handMade = &it->second;
  }

  if (handMade) {
    _listCurrentLevelMonster = handMade->monstersInfo;
    _hasCurrentLevel = true;
  } else {
    // A nonzero state counts as a loss. With no battle manager the last fight counts as not lost.
    const bool lastLost = BattleManager::Instance && BattleManager::Instance->lastestGameState != 0;
    // A new roll needs both a level already chosen in this run and no loss since. The first call
    // of a run therefore goes to the store and resumes the saved level, and a call after a loss
    // brings the same team back.
    if (!lastLost && _hasCurrentLevel) {
      RandomMonster();
    } else {
      const std::string text = store ? store->GetString(StringConstant::key_level_data, "") : "";
      if (text.empty()) {
        RandomMonster();
      } else {
        std::string problem;
        auto stored = DataLevelToSave::FromString(text, &problem);
        // Text that parses can still name tiles or forms this board and configuration do not have,
        // so the content is checked as well.
        if (stored) problem = CheckStoredLevel(stored->data);
        if (problem.empty()) {
          _listCurrentLevelMonster = std::move(stored->data);
          _hasCurrentLevel = true;
        } else {
          // The raw text is set aside first, because the save at the end of this method overwrites
          // key_level_data.
          store->SetString(kUnreadableLevelKey, text);
          mg::Log::Error(std::string(StringConstant::key_level_data) + ": the stored level cannot be read (" +
                         problem + "); it is kept under " + kUnreadableLevelKey +
                         " and a new level is generated");
          RandomMonster();
        }
      }
    }
  }

  // Every branch ends here, so the store holds the level in play for a replay after a loss or a
  // restart.
  if (store) {
    DataLevelToSave save;
    save.data = _listCurrentLevelMonster;
    store->SetString(StringConstant::key_level_data, save.ToString());
    store->Flush();
  }
  return _listCurrentLevelMonster;
}

std::string LevelSpawner::CheckStoredLevel(const std::vector<MonsterInfo>& level) const {
  // The upper bound follows the real board when there is one; otherwise it is 20 + 20 = 40, so ids
  // 20 to 39 pass.
  const int32_t tiles = MapGridManager::Instance ? static_cast<int32_t>(MapGridManager::Instance->listTile.size())
                                                 : kFirstEnemyTile + kMaxEnemies;
  for (size_t i = 0; i < level.size(); ++i) {
    const MonsterInfo& m = level[i];
    const std::string at = "placement " + std::to_string(i);
    if (m.tileId < kFirstEnemyTile || m.tileId >= tiles)
      return at + " names tile " + std::to_string(m.tileId) + ", not an enemy tile";
    if (!BoardMonsters::Config(m.monsterId)) return at + " names form " + std::to_string(m.monsterId) + ", which has no record";
    // Comparing with the earlier placements is enough to find any two on one tile. An empty level
    // passes all checks.
    for (size_t j = 0; j < i; ++j)
      if (level[j].tileId == m.tileId) return at + " shares tile " + std::to_string(m.tileId);
  }
  return "";
}

void LevelSpawner::RandomMonster() {
  _listCurrentLevelMonster.clear();
  _hasCurrentLevel = true;
  mg::Random& rng = Rng();
  const PlayerData* profile = BoardMonsters::Profile();
  const int32_t desk = profile ? static_cast<int32_t>(profile->monsterOnDesk.size()) : 0;
  // The enemy team's size follows the player's. The upper bound is excluded, as the pool index
  // below also relies on, so a desk of 6 gives 4 to 10 enemies and a desk of 18 gives 16 to 22,
  // cut to 20.
  const int32_t n = desk + rng.Range(-2, 5);
  const int32_t count = std::min(n, kMaxEnemies);

  // Rolled before the size is looked at, so even an empty desk can meet the special level. If that
  // cannot be placed, the fallback gets the same count and places nothing when it is zero or less.
  if (rng.Value() <= kSpecialLevelChance) {
    if (!SpecialLevel()) FallbackLevel(count);
    return;
  }
  if (n <= 0) return;
  if (!profile || profile->monsterPool.empty()) {
    FallbackLevel(count);
    return;
  }
  const auto& pool = profile->monsterPool;
  for (int32_t i = 0; i < count; ++i)
    if (!Place(pool[static_cast<size_t>(rng.Range(0, static_cast<int>(pool.size())))])) return;
}

// A lone monster one form above the latest the player collected of a line:
// the ranged line (forms up to 10) or the melee line (15 to 26).
bool LevelSpawner::SpecialLevel() {
  // "Latest" means last in pool order, not the highest id. With a pool of 1, 15, 2, 16 the ranged
  // branch gives form 3 and the melee branch form 17.
  mg::Random& rng = Rng();
  const PlayerData* profile = BoardMonsters::Profile();
  const std::vector<int32_t> none;
  const std::vector<int32_t>& pool = profile ? profile->monsterPool : none;

  int32_t form = -1;
  if (rng.Value() <= 0.5f) {
    int32_t r = 0;
    for (int32_t id : pool)
      if (id <= 10) r = id;
    // With no ranged form collected r stays 0 and form 1 is chosen. At 10 the line has no higher
    // form, so form stays -1 and the melee branch decides.
    if (r != 10) form = r + 1;
  }
  if (form == -1) {
    // Starting at 15 makes form 16 the choice when no melee form was collected. Once 26 is
    // reached, a coin flip picks one of the two lines' last forms.
    int32_t m = 15;
    for (int32_t id : pool)
      if (id >= 15 && id <= 26) m = id;
    if (m <= 25) form = m + 1;
    else form = rng.Value() <= 0.5f ? 26 : 10;
  }
  const float hp = BonusMultiplier();
  const float def = BonusMultiplier();
  const float damage = BonusMultiplier();
  if (!BoardMonsters::Config(form)) return false;
  return Place(form, hp, def, damage);
}

void LevelSpawner::FallbackLevel(int32_t count) {
  // Gives up without placing anything when no forms are configured, since drawing from an empty
  // list would index out of range.
  if (!ConfigManager::Instance || ConfigManager::Instance->monsterConfigs.empty()) return;
  std::vector<int32_t> forms;
  for (const auto& [id, config] : ConfigManager::Instance->monsterConfigs) forms.push_back(id);
  for (int32_t i = 0; i < count; ++i)
    if (!Place(forms[static_cast<size_t>(Rng().Range(0, static_cast<int>(forms.size())))])) return;
}

bool LevelSpawner::Place(int32_t formId) {
  // Drawn into named locals because C++ leaves the evaluation order of call arguments open; this
  // way the generator is always used in the order hp, def, damage.
  const float hp = BonusMultiplier();
  const float def = BonusMultiplier();
  const float damage = BonusMultiplier();
  return Place(formId, hp, def, damage);
}

bool LevelSpawner::Place(int32_t formId, float hp, float def, float damage) {
  TileGrid* tile = MapGridManager::Instance ? MapGridManager::Instance->FoundFirstTypeTileEnemyMatchId(-1) : nullptr;
  if (!tile) {
    mg::Log::Error("level: no free enemy tile for form " + std::to_string(formId) + "; the level stays short");
    return false;
  }
  // Marking the tile makes the next search pass over it: on an empty 40-tile board the first
  // monster gets tile 39, the second 38. No object is built here.
  tile->monsterId = formId;
  _listCurrentLevelMonster.push_back({formId, tile->id, hp, def, damage});
  return true;
}

// Below level 20 each stat varies both ways through RandomValue. From level 20 on it is never
// lowered: about 30% of draws give 0.2 to 0.5, the rest exactly 0.
float LevelSpawner::BonusMultiplier() {
  if (LevelProgress() < kStrongBonusFromLevel) return RandomValue();
  mg::Random& rng = Rng();
  return rng.Value() > 0.7f ? rng.Range(0.2f, 0.5f) : 0.0f;
}

// About 70% of draws fall between -0.3 and 0.1 and the others between 0.1 and 0.5, so early
// enemies are more often weakened than strengthened.
float LevelSpawner::RandomValue() {
  mg::Random& rng = Rng();
  return rng.Value() < 0.7f ? rng.Range(-0.3f, 0.1f) : rng.Range(0.1f, 0.5f);
}

void LevelSpawner::RefuseForLackOfTile() { onPurchaseRefusedForTile.Invoke(); }

namespace {

// The first player tile empty on the board and in the saved desk. Right after a
// start the desk is saved but not laid out yet (that waits for the camera), and a
// purchase then must not land on a tile the desk already holds.
TileGrid* FreeTileForPurchase() {
  MapGridManager* grid = MapGridManager::Instance;
  if (!grid) return nullptr;
  const PlayerData* profile = BoardMonsters::Profile();
  for (TileGrid* tile : grid->listPlayerTile) {
    if (tile->monsterId != -1) continue;
    bool claimed = false;
    // In a desk entry x is the form and y the tile id. Without a profile only the board itself is
    // asked.
    if (profile)
      for (const mg::Int2& entry : profile->monsterOnDesk) claimed = claimed || entry.y == tile->id;
    if (!claimed) return tile;
  }
  return nullptr;
}

}  // namespace

bool LevelSpawner::BuyMonster(int32_t monsterId) {
  TileGrid* tile = FreeTileForPurchase();
  if (!tile) {
    RefuseForLackOfTile();
    return false;
  }
  const MonsterScriptable* config = BoardMonsters::Config(monsterId);
  const mg::Vec3 pos = tile->transform().position();
  // Tile, desk and collection are touched only after the object exists, so a failed build leaves
  // nothing to undo. A non-null result also implies a config, which the scaling below relies on.
  mg::GameObject* go = config ? BoardMonsters::Create(monsterId, pos, BoardMonsters::kPlayerTeam) : nullptr;
  if (!go) {
    mg::Log::Error("buy: form " + std::to_string(monsterId) + " cannot be built; nothing bought");
    return false;
  }
  tile->SetMonster(monsterId, go);
  CreateSpawnFx(pos + mg::Vec3::Up() * kFxLift);
  GameSounds::Play(GameSounds::kBuy);
  mg::Transform& t = go->transform();
  // Shrunk to nothing before activation, so the monster does not show at full size for a moment
  // before it pops in.
  t.localScale = mg::Vec3::Zero();
  go->SetActive(true);
  mg::DOScale(t, config->scaleAmount, kPopInTime);
  t.localRotation = mg::Quat::Identity();
  // A target of 360 degrees is the same pose as the start, so the rotate mode has to allow the
  // full turn for any spin to be seen.
  mg::DOLocalRotate(t, {0, 360, 0}, kSpinTime, mg::RotateMode::FastBeyond360);

  // Saved before onPurchased is raised, so listeners find the new monster already on the desk.
  if (PlayerData* profile = BoardMonsters::Profile()) {
    profile->monsterOnDesk.push_back({monsterId, tile->id});
    profile->AddToMonsterCollection(monsterId);
    BoardMonsters::SaveProfile();
  }
  // The first monster on an empty board must be able to fight: the fight
  // button otherwise only appears at the next desk reload.
  onPurchased.Invoke(monsterId);
  return true;
}

void LevelSpawner::CreateSpawnFx(mg::Vec3 pos) {
  if (mg::Pool* pool = mg::Pool::Find(BoardTemplates::kPool))
    pool->Spawn(BoardTemplates::kSpawnFx, pos, mg::Quat::Identity());
}
