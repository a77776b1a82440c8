/*
 * Drives the home board between fights: Start builds the map, then ReloadGameDesk clears both
 * sides and rebuilds them from the stored level and the player's profile. Tiles, team lists and
 * profile are shared state reached through the managers' Instance pointers, so each step returns
 * early when one it needs is missing. Enemy units join their team as they are placed, while the
 * player's team is gathered from the tiles when the fight button is pressed. readyToDragMonster
 * locks out a second press from then until the next reload. Purchases, offline earnings and the
 * gift after lost fights are settled here too, and events report them to listeners.
 */
#include "board/HomeManager.h"

#include <climits>
#include <optional>
#include <string>
#include <vector>

#include "battle/BattleManager.h"
#include "battle/MonsterBase.h"
#include "battle/TeamManager.h"
#include "board/BoardMonsters.h"
#include "board/LevelSpawner.h"
#include "board/MapGridManager.h"
#include "board/TileGrid.h"
#include "data/ConfigManager.h"
#include "data/GameContent.h"
#include "data/PlayerManager.h"
#include "data/StringConstant.h"
#include "platform/Clock.h"
#include "platform/KeyValueStore.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/Tween.h"

HomeManager* HomeManager::Instance = nullptr;

namespace {

constexpr float kPopInTime = 0.5f;
constexpr float kSpinTime = 0.5f;

// Destroys the team's listed units, last first, and empties the list.
void ClearTeam(TeamManager* team) {
  if (!team) return;
  // A listed unit may already be gone, in which case Get gives null and the entry is passed over.
  for (auto it = team->listUnit.rbegin(); it != team->listUnit.rend(); ++it)
    if (MonsterBase* unit = it->Get()) unit->scene().Destroy(unit->gameObject);
  team->listUnit.clear();
}

// Frees the tile, destroying what still stands on it: a monster bought or
// merged since the last fight is on no team list.
void ClearTile(TileGrid* tile) {
  if (mg::GameObject* go = tile->LiveMonster()) go->scene().Destroy(go);
  tile->Free();
}

}  // namespace

void HomeManager::Awake() { Instance = this; }

void HomeManager::OnDestroy() {
  // If a newer manager has already taken over Instance, destroying this one must not clear it.
  if (Instance == this) Instance = nullptr;
}

void HomeManager::Start() {
  // The map comes first because both loading steps index the grid's tile lists.
  if (MapGridManager::Instance) MapGridManager::Instance->CreateMap();
  if (playOpening) {
    // The opening may finish after this manager is destroyed; the Ref then gives null and the
    // callback does nothing, where a captured `this` would dangle.
    mg::Ref<HomeManager> self(this);
    playOpening([self] {
      if (HomeManager* home = self.Get()) home->ReloadGameDesk();
    });
  } else {
    ReloadGameDesk();
  }
}

void HomeManager::ReloadGameDesk() {
  // Lifts the lock that OnClickFight set, so monsters can be moved and a fight started again.
  readyToDragMonster = true;
  onDeskReload.Invoke();
  OfflineRewardChecking();
  LoadCurrentLevel();
  LoadPlayerMonster();
  CheckLoseStreak();
}

void HomeManager::LoadCurrentLevel() {
  MapGridManager* grid = MapGridManager::Instance;
  if (!grid) return;
  // Player tiles come first in listTile and enemy tiles follow. With 15 player tiles out of 30,
  // enemy ids run from 15 to 29, and placements are checked against that same range below.
  for (size_t i = grid->listPlayerTile.size(); i < grid->listTile.size(); ++i) ClearTile(grid->listTile[i]);
  TeamManager* enemies = BoardMonsters::Team(BoardMonsters::kEnemyTeam);
  ClearTeam(enemies);
  if (!LevelSpawner::Instance) return;

  const std::vector<MonsterInfo> level = LevelSpawner::Instance->GetLevel();
  for (const MonsterInfo& info : level) {
    if (info.tileId < static_cast<int32_t>(grid->listPlayerTile.size()) ||
        info.tileId >= static_cast<int32_t>(grid->listTile.size())) {
      mg::Log::Error("level: placement of form " + std::to_string(info.monsterId) + " on tile " +
                     std::to_string(info.tileId) + ", which is not an enemy tile; skipped");
      continue;
    }
    TileGrid* tile = grid->listTile[static_cast<size_t>(info.tileId)];
    mg::GameObject* go =
        BoardMonsters::Create(info.monsterId, tile->transform().position(), BoardMonsters::kEnemyTeam,
                              info.hpBonusMulti, info.defBonusMulti, info.damageBonusMulti);
    if (!go) continue;
    tile->SetMonster(info.monsterId, go);
    // Config needs no null test here: Create returns an object only for a form that has a record.
    go->transform().localScale = mg::Vec3::One() * BoardMonsters::Config(info.monsterId)->scaleAmount;
    go->transform().SetRotation(mg::Quat::LookRotation(mg::Vec3::Back()));  // facing the player
    // Create leaves the monster inactive, so it is switched on after it has been placed, sized and
    // turned.
    go->SetActive(true);
    if (enemies)
      if (auto* unit = go->GetComponent<MonsterBase>()) enemies->listUnit.push_back(unit);
  }
}

void HomeManager::LoadPlayerMonster() {
  MapGridManager* grid = MapGridManager::Instance;
  if (!grid) return;
  for (TileGrid* tile : grid->listPlayerTile) ClearTile(tile);
  ClearTeam(BoardMonsters::Team(BoardMonsters::kPlayerTeam));
  PlayerData* profile = BoardMonsters::Profile();
  if (!profile) return;

  // In each entry x is the form and y the index of the player tile. Entries that cannot be placed
  // are skipped but stay in the profile.
  for (const mg::Int2& entry : profile->monsterOnDesk) {
    const MonsterScriptable* config = BoardMonsters::Config(entry.x);
    if (!config) continue;  // the entry stays; its tile stays free
    if (entry.y < 0 || entry.y >= static_cast<int32_t>(grid->listPlayerTile.size())) {
      mg::Log::Error("profile: monster of form " + std::to_string(entry.x) + " on tile " +
                     std::to_string(entry.y) + ", which is not a player tile; not placed");
      continue;
    }
    TileGrid* tile = grid->listPlayerTile[static_cast<size_t>(entry.y)];
    mg::GameObject* go =
        BoardMonsters::Create(entry.x, tile->transform().position(), BoardMonsters::kPlayerTeam);
    if (!go) continue;
    mg::Transform& t = go->transform();
    // Set to zero before activation, so the monster does not flash at full size ahead of the
    // pop-in.
    t.localScale = mg::Vec3::Zero();
    go->SetActive(true);
    tile->SetMonster(entry.x, go);
    mg::DOScale(t, config->scaleAmount, kPopInTime);
    t.SetRotation(mg::Quat::LookRotation(mg::Vec3::Forward()));
    // A full circle ends on the same heading as the forward one set above, so the spin leaves the
    // monster facing the enemy side.
    mg::DOLocalRotate(t, {0, 360, 0}, kSpinTime, mg::RotateMode::FastBeyond360);
  }
}

void HomeManager::OnClickFight() {
  // A second press while the view fades to the battle would restart every unit.
  if (!readyToDragMonster) return;
  if (BattleManager::Instance && !BattleManager::Instance->CanStartBattle()) return;
  PlayerData* profile = BoardMonsters::Profile();
  if (!profile || profile->monsterOnDesk.empty()) return;
  TeamManager* players = BoardMonsters::Team(BoardMonsters::kPlayerTeam);
  TeamManager* enemies = BoardMonsters::Team(BoardMonsters::kEnemyTeam);
  if (!players || !enemies || !MapGridManager::Instance) return;

  // Desk entries of unknown forms stand on no tile: collect first, so such a
  // desk never sends an empty team to battle.
  std::vector<mg::Ref<MonsterBase>> fighters;
  for (TileGrid* tile : MapGridManager::Instance->listPlayerTile) {
    if (tile->monsterId == -1) continue;
    if (mg::GameObject* go = tile->LiveMonster())
      if (auto* unit = go->GetComponent<MonsterBase>()) fighters.emplace_back(unit);
  }
  if (fighters.empty()) {
    mg::Log::Warning("fight: no monster stands on the player's tiles; the fight does not start");
    return;
  }

  // Set after the last early return, so a refused press leaves the monsters free to be dragged.
  readyToDragMonster = false;
  players->listUnit = std::move(fighters);
  // Before the view switch: the battle is refused while one runs.
  if (BattleManager::Instance) BattleManager::Instance->StartBattle();
  onFightStarted.Invoke();
}

namespace {

void BuyWithCoins(HomeManager& home, int32_t formId) {
  PlayerManager* pm = PlayerManager::Instance;
  const MonsterScriptable* config = BoardMonsters::Config(formId);
  if (!pm || !config || !ConfigManager::Instance || !LevelSpawner::Instance) return;
  const int64_t price = ConfigManager::Instance->FormPrice(formId);
  // Having exactly the price is enough. Coins are tested before space, so a player short of both
  // is told about the coins.
  if (pm->Coin() < price) {
    home.onPurchaseRefusedForCoins.Invoke();
    return;
  }
  // Checked before paying: a full board must not swallow the coins.
  if (!MapGridManager::Instance || !MapGridManager::Instance->FoundFirstTypeMatchId(-1)) {
    LevelSpawner::Instance->RefuseForLackOfTile();
    return;
  }
  // LevelSpawner was tested at the top, so no coins are taken when there is nothing to deliver the
  // monster.
  pm->SetCoin(pm->Coin() - price, CoinReason::PURCHASE);
  LevelSpawner::Instance->BuyMonster(formId);
}

}  // namespace

void HomeManager::OnClickBuyRange() { BuyWithCoins(*this, GameContent::kRangedBaseForm); }

void HomeManager::OnClickBuyMelee() { BuyWithCoins(*this, GameContent::kMeleeBaseForm); }

void HomeManager::OfflineRewardChecking() {
  mg::Services& s = mg::Svc();
  if (!s.store || !s.clock) return;
  const mg::DateTime now = s.clock->UtcNow();
  const std::string last = s.store->GetString(StringConstant::key_Offline_Reward, "");
  // Renewed first: time below the minimum starts the count again.
  s.store->SetString(StringConstant::key_Offline_Reward, now.ToText());
  if (last.empty()) return;  // first start
  const std::optional<mg::DateTime> then = mg::DateTime::Parse(last);
  if (!then) {
    mg::Log::Error(std::string("store: ") + StringConstant::key_Offline_Reward + " \"" + last +
                   "\" is not a MM/dd/yyyy HH:mm:ss time; no offline earnings this time");
    return;
  }
  // The fraction counts against the minimum but is cut from the report: from 12:00:00 to 12:42:30
  // is 42.5 minutes, and listeners receive 42.
  const double minutes = (now - *then).TotalMinutes();
  const int64_t minimum = ConfigManager::Instance ? ConfigManager::Instance->gameConfig.minOffilneReward : 0;
  // A clock moved back never offers, whatever the tuning says.
  if (minutes < 0 || minutes < static_cast<double>(minimum)) return;
  // Far beyond any maximum, the whole minutes are held in 64 bits.
  onOfflineEarnings.Invoke(minutes >= 9.0e18 ? INT64_MAX : static_cast<int64_t>(minutes));
}

void HomeManager::CheckLoseStreak() {
  PlayerData* profile = BoardMonsters::Profile();
  if (!profile || profile->loseStreak < kGiftLoseStreak) return;
  // A listener sets this through the reference when it opens the gift. If none does, the streak is
  // kept and the offer is made again at the next reload.
  bool shown = false;
  onFreeGiftDue.Invoke(shown);
  if (!shown) return;
  // Saved at once: a game killed with the gift open must not offer it again.
  profile->loseStreak = 0;
  if (PlayerManager::Instance) PlayerManager::Instance->SavePlayerData();
}
