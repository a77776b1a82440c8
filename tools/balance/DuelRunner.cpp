/*
 * Sets up a battle in a scene of its own, steps it to the end and reports who won and how long it
 * took. Run draws tiles for two sides, hands both boards to Fight and turns the winning team back
 * into side A or B. Fight creates the managers and teams, ticks once, makes the map, places the
 * units and only then starts the battle. Clock, store, generator and scene are all local to one
 * call, so fights share no state through them.
 */
#include "DuelRunner.h"

#include <algorithm>
#include <memory>
#include <numeric>
#include <vector>

#include "battle/BattleManager.h"
#include "battle/MonsterBase.h"
#include "battle/TeamManager.h"
#include "board/BoardMonsters.h"
#include "board/BoardTemplates.h"
#include "board/MapGridManager.h"
#include "board/TileGrid.h"
#include "data/ConfigManager.h"
#include "data/GameContent.h"
#include "data/PlayerManager.h"
#include "platform/Camera.h"
#include "platform/Clock.h"
#include "platform/KeyValueStore.h"
#include "platform/Pool.h"
#include "platform/Random.h"
#include "platform/Scene.h"

namespace {

constexpr int32_t kTilesPerSide = 20;

// `count` distinct tiles of one side, drawn from the seed.
std::vector<int32_t> DrawTiles(mg::Random& random, int32_t first, int count) {
  // A shuffle that stops early: each step swaps a tile from position i onwards into place i, so no
  // tile comes up twice. With first 20 and count 2 it gives two different tiles from 20 to 39. The
  // count must lie between 0 and 20, or the indexing leaves the list.
  std::vector<int32_t> tiles(kTilesPerSide);
  std::iota(tiles.begin(), tiles.end(), first);
  for (int i = 0; i < count; ++i) std::swap(tiles[static_cast<size_t>(i)], tiles[static_cast<size_t>(random.Range(i, kTilesPerSide))]);
  tiles.resize(static_cast<size_t>(count));
  return tiles;
}

}  // namespace

DuelRunner::DuelRunner(const GameContent& content, int32_t level, float limit)
    : content_(content), level_(level), limit_(limit) {}

DuelRunner::Result DuelRunner::Run(Side a, Side b, uint64_t seed) const {
  // Odd seeds swap the sides, so neither form always has the nearer tiles.
  const bool swapped = seed % 2 == 1;
  // Index 0 is the team on the player's tiles. With seed 3 that is b, with seed 4 it is a.
  const Side sides[2] = {swapped ? b : a, swapped ? a : b};
  mg::Random tiles(seed);
  std::vector<MonsterInfo> boards[2];
  // Both teams draw from one generator in turn, so the first team's count also affects which tiles
  // the second one gets.
  for (int team : {0, 1})
    for (int32_t tileId : DrawTiles(tiles, team == 0 ? 0 : kTilesPerSide, sides[team].count)) {
      MonsterInfo info;
      info.monsterId = sides[team].form;
      info.tileId = tileId;
      boards[team].push_back(info);
    }
  int64_t coins = 0;
  Result r = Fight(boards[0], boards[1], seed, &coins);
  // Fight answers in teams. With seed 3 a win for team 0 belongs to b, so 0 becomes 1; a draw
  // stays -1.
  if (swapped && r.winner >= 0) r.winner = 1 - r.winner;
  return r;
}

DuelRunner::Result DuelRunner::Fight(const std::vector<MonsterInfo>& player, const std::vector<MonsterInfo>& enemies,
                                     uint64_t seed, int64_t* coins) const {
  // The services hold pointers to these locals, so they are declared before the scene and outlive
  // it.
  mg::SteppedClock clock(kStep);
  mg::MemoryStore store;
  mg::Random random(seed);
  mg::Services services;
  services.clock = &clock;
  services.store = &store;
  services.random = &random;
  services.assetsDir = MERGELING_ASSETS_DIR;
  auto scene = std::make_unique<mg::Scene>(services);
  mg::Scene::MakeCurrent sceneCurrent(*scene);

  auto* configs = scene->CreateObject("ConfigManager")->AddComponent<ConfigManager>(&content_);
  configs->gameConfig.battleTimeLimit = limit_;
  auto* players = scene->CreateObject("PlayerManager")->AddComponent<PlayerManager>();
  scene->CreateObject("MyPool")->AddComponent<mg::Pool>("MyPool");
  RegisterBoardTemplates(*scene, content_);
  mg::GameObject* cam = scene->CreateObject("Main Camera");
  cam->transform().localPosition = {0, 14, -10.5f};
  scene->SetMainCamera(cam->AddComponent<mg::Camera>());
  auto* grid = scene->CreateObject("MapGridManager")->AddComponent<MapGridManager>();
  mg::GameObject* battleObject = scene->CreateObject("BattleManager");
  auto* battle = battleObject->AddComponent<BattleManager>();
  TeamManager* teams[2];
  for (int id : {0, 1}) {
    teams[id] = scene->CreateObject("Team" + std::to_string(id), &battleObject->transform())->AddComponent<TeamManager>();
    teams[id]->teamId = id;
  }
  // Each team holds a pointer to the other, so both must exist before they are linked.
  teams[0]->otherTeam = teams[1];
  teams[1]->otherTeam = teams[0];
  battle->teamManagers = {teams[0], teams[1]};
  scene->Tick();
  grid->CreateMap();
  players->playerData.levelProgress = level_;
  // Hits add to this same field during the battle, and the total is read back from it at the end.
  players->playerData.coin = coins ? *coins : 0;

  const std::vector<MonsterInfo>* boards[2] = {&player, &enemies};
  for (int team : {0, 1}) {
    for (const MonsterInfo& info : *boards[team]) {
      // A placement outside the grid is left out, and the fight goes on without that unit.
      if (info.tileId < 0 || info.tileId >= static_cast<int32_t>(grid->listTile.size())) continue;
      TileGrid* tile = grid->listTile[static_cast<size_t>(info.tileId)];
      mg::GameObject* go = BoardMonsters::Create(info.monsterId, tile->transform().position(), team,
                                                 info.hpBonusMulti, info.defBonusMulti, info.damageBonusMulti);
      if (!go) continue;
      tile->SetMonster(info.monsterId, go);
      go->transform().localScale = mg::Vec3::One() * content_.monsterConfigs.at(info.monsterId).scaleAmount;
      // The teams look in opposite directions, so that they face each other.
      go->transform().SetRotation(mg::Quat::LookRotation(team == 0 ? mg::Vec3::Forward() : mg::Vec3::Back()));
      go->SetActive(true);
      // Only objects with a MonsterBase join the team's list.
      if (auto* unit = go->GetComponent<MonsterBase>()) teams[team]->listUnit.push_back(unit);
    }
  }
  battle->StartBattle();
  // A limit of 180 seconds gives about 10800 frames. The two spare ones make up for the cut to a
  // whole number and let the battle end by its own limit, while the loop still has a fixed bound.
  const int maxFrames = static_cast<int>(limit_ / kStep) + 2;
  for (int i = 0; i < maxFrames && battle->isPlaying; ++i) scene->Tick();

  Result result;
  result.seconds = battle->elapsed();
  // The battle's result counts only when a team has no units left. After any other ending, such as
  // the time limit, winner keeps its -1, whatever the battle itself reports.
  if (battle->endReason() == BattleManager::EndReason::LAST_DEATH ||
      battle->endReason() == BattleManager::EndReason::EMPTY_TEAM)
    result.winner = battle->result() == BattleManager::BattleResult::WIN ? 0 : 1;
  if (coins) *coins = players->playerData.coin;
  return result;
}
