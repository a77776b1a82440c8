#include "battle/BattleManager.h"

#include <cmath>
#include <limits>
#include <string>

#include "battle/BattleUiTemplates.h"
#include "battle/MonsterBase.h"
#include "battle/TeamManager.h"
#include "data/ConfigManager.h"
#include "data/GameConfig.h"
#include "data/PlayerManager.h"
#include "services/AnalyticsEvents.h"
#include "platform/Log.h"
#include "platform/Pool.h"
#include "platform/Scene.h"
#include "platform/ui/EventSystem.h"
#include "services/GameSounds.h"

BattleManager* BattleManager::Instance = nullptr;

namespace {

// Counters of the profile hold at their limit instead of overflowing.
void Raise(int32_t& counter) {
  if (counter < std::numeric_limits<int32_t>::max()) ++counter;
}

}  // namespace

void BattleManager::Awake() {
  Instance = this;
  if (mg::Pool* pool = mg::Pool::Find(MonsterBase::kPool)) BattleUiTemplates::Register(*pool);
  else mg::Log::Error(std::string("battle: no pool \"") + MonsterBase::kPool + "\"; units fight without bars");
}

void BattleManager::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

const char* BattleManager::ResultName(BattleResult result) {
  switch (result) {
    case BattleResult::WIN: return "win";
    case BattleResult::LOSE: return "lose";
    case BattleResult::NONE: break;
  }
  return nullptr;
}

const char* BattleManager::EndReasonName(EndReason reason) {
  switch (reason) {
    case EndReason::LAST_DEATH: return "last_death";
    case EndReason::EMPTY_TEAM: return "empty_team";
    case EndReason::TIME_LIMIT: return "time_limit";
    case EndReason::NONE: break;
  }
  return nullptr;
}

float BattleManager::BattleTimeLimit() {
  static const float fallback = GameConfig{}.battleTimeLimit;
  if (!ConfigManager::Instance) return fallback;
  const float limit = ConfigManager::Instance->gameConfig.battleTimeLimit;
  return limit > 0 && std::isfinite(limit) ? limit : fallback;
}

bool BattleManager::CanStartBattle() const {
  const mg::EventSystem* events = mg::EventSystem::Current();
  return !events || !events->TransitionRunning();
}

void BattleManager::StartBattle() {
  if (!CanStartBattle()) {
    mg::Log::Warning("battle: not started while the view or a popup is still moving");
    return;
  }
  if (PlayerManager* pm = PlayerManager::Instance)
    AnalyticsEvents::LevelStart(pm->playerData.levelProgress, pm->playerData.coin);
  isPlaying = true;
  _elapsed = 0;
  _result = BattleResult::NONE;
  _endReason = EndReason::NONE;

  // The player's units first, each team in its list order, all in this frame.
  mg::Ref<BattleManager> self = this;
  for (TeamManager* team : teamManagers) {
    if (!team) continue;
    for (const mg::Ref<MonsterBase>& ref : team->listUnit) {
      MonsterBase* unit = ref.Get();
      if (!unit) continue;
      // Once more on every start, as the unit may have been listed before.
      unit->onDeadEvent.AddListener(this, "EndGameChecking", [self](int32_t teamId) {
        if (BattleManager* bm = self.Get()) bm->EndGameChecking(teamId);
      });
      unit->SetEnabled(true);  // kept disabled while it stood on the board
      unit->StartBattle();
    }
  }

  // A team without a living unit has no death that could end the fight:
  // judge it fallen now, the enemy's first, so two empty teams make a win.
  for (int teamId : {1, 0}) {
    if (!HasLivingUnit(teamId)) {
      EndBattle(teamId, EndReason::EMPTY_TEAM);
      return;
    }
  }
}

void BattleManager::Update() {
  if (!isPlaying) return;
  _elapsed += scene().deltaTime();
  const float limit = BattleTimeLimit();
  if (_elapsed < limit) return;
  // Units that cannot reach each other would fight for ever.
  mg::Log::Info("battle: time limit of " + std::to_string(limit) +
                " s reached; the player's team is judged fallen");
  EndBattle(0, EndReason::TIME_LIMIT);
}

bool BattleManager::HasLivingUnit(int teamId) const {
  const TeamManager* team = teamManagers[static_cast<size_t>(teamId)];
  // Destroyed units count as fallen.
  return team && !team->GetAliveAlly().empty();
}

void BattleManager::EndGameChecking(int teamId) {
  if (!isPlaying) return;  // the battle has already ended
  if (teamId < 0 || teamId >= static_cast<int>(teamManagers.size())) return;
  if (HasLivingUnit(teamId)) return;
  EndBattle(teamId, EndReason::LAST_DEATH);
}

void BattleManager::EndBattle(int teamId, EndReason reason) {
  isPlaying = false;
  _result = teamId != 0 ? BattleResult::WIN : BattleResult::LOSE;
  _endReason = reason;
  StartRoutine(DelayShowEndGame(teamId));
}

mg::Routine BattleManager::DelayShowEndGame(int teamId) {
  co_await mg::Wait(kResultDelay);
  PlayerManager* pm = PlayerManager::Instance;
  if (teamId != 0) {
    if (pm) {
      pm->playerData.loseStreak = 0;
      Raise(pm->playerData.levelProgress);
    }
    lastestGameState = 0;
  } else {
    lastestGameState = 1;
    if (pm) Raise(pm->playerData.loseStreak);
  }
  ++_resultsShown;
  GameSounds::Play(teamId != 0 ? GameSounds::kWin : GameSounds::kLose);
  onResult.Invoke(teamId != 0);
  if (teamId == 0 && pm) AnalyticsEvents::LevelLose(pm->playerData.levelProgress, pm->playerData.coin);
  // Saved once, with the result screen's pending reward: a game killed on it
  // keeps both the result and what it offers.
  if (pm) pm->SavePlayerData();
}
