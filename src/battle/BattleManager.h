#pragma once
// The battle controller: starts every unit when the fight begins, watches the
// deaths, ends the battle when a whole team has fallen (or the time runs
// out), and two seconds later records the result and opens the result screen.
#include <array>
#include <cstdint>

#include "platform/Event.h"
#include "platform/GameObject.h"
#include "platform/Math.h"

class TeamManager;

class BattleManager : public mg::Behaviour {
 public:
  enum class BattleResult { NONE, WIN, LOSE };
  enum class EndReason { NONE, LAST_DEATH, EMPTY_TEAM, TIME_LIMIT };

  static BattleManager* Instance;

  // What happened in battle, for the view to show.
  mg::Event<bool> onResult;                   // won: the result screen is due
  mg::Event<int64_t, mg::Vec3> onCoinsEarned;  // a hit paid coins at this point
  static constexpr float kResultDelay = 2.0f;  // seconds of game time

  std::array<TeamManager*, 2> teamManagers{nullptr, nullptr};  // index = teamId
  bool isPlaying = false;
  int32_t lastestGameState = 0;  // the last finished battle: 0 won, 1 lost

  // Also brings the bars and floating texts into the pool "MyPool".
  void Awake() override;
  void OnDestroy() override;
  // Counts the fighting time and ends a battle that reaches the time limit.
  void Update() override;

  // No battle starts while the screen is in a transition (a view switch, a
  // popup coming or going): its end would land in the new battle.
  bool CanStartBattle() const;
  // Refused, with a warning, when CanStartBattle is false.
  void StartBattle();

  // Read-outs of the current (or last) battle, for dumps and tests.
  double elapsed() const { return _elapsed; }  // seconds of fighting
  BattleResult result() const { return _result; }
  EndReason endReason() const { return _endReason; }
  // Result screens asked for since the scene began.
  int32_t resultsShown() const { return _resultsShown; }
  // "win" / "lose", or nullptr while there is no result.
  static const char* ResultName(BattleResult result);
  // "last_death", "empty_team", "time_limit", or nullptr.
  static const char* EndReasonName(EndReason reason);
  // The tuned limit, or its default when the tuning holds no usable one.
  static float BattleTimeLimit();

 private:
  void EndGameChecking(int teamId);
  // The team `teamId` is judged fallen: the battle stops here.
  void EndBattle(int teamId, EndReason reason);
  mg::Routine DelayShowEndGame(int teamId);
  bool HasLivingUnit(int teamId) const;

  double _elapsed = 0;
  BattleResult _result = BattleResult::NONE;
  EndReason _endReason = EndReason::NONE;
  int32_t _resultsShown = 0;
};
