// The battle flow on a small scene: who is judged fallen when, the result
// two seconds later (recorded, saved and shown once), empty teams, the time
// limit, and a target killed while an attack on it winds up.
#include <optional>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "battle/BattleManager.h"
#include "battle/HealthBarFade.h"
#include "battle/MonsterBase.h"
#include "battle/TeamManager.h"
#include "data/ConfigManager.h"
#include "data/GameContent.h"
#include "data/MonsterScriptable.h"
#include "data/PlayerManager.h"
#include "data/StringConstant.h"
#include "platform/Animator.h"
#include "platform/AnimatorController.h"
#include "platform/Clock.h"
#include "platform/KeyValueStore.h"
#include "platform/Log.h"
#include "platform/NavMeshAgent.h"
#include "platform/Pool.h"
#include "platform/Random.h"
#include "platform/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "ui/GameResultPopup.h"
#include "ui/PopupManager.h"
#include "ui/PopupTemplates.h"
#include "ui/UIManager.h"

namespace {

using Result = BattleManager::BattleResult;
using Reason = BattleManager::EndReason;

// Counts the strikes its attack clip releases.
class CountingUnit : public MonsterBase {
 public:
  // Incremented once per AutoAttackRelease call, so a test can tell that a strike was let go even
  // when it did no damage.
  int releases = 0;
  void AutoAttackRelease() override {
    ++releases;
    // The base version still runs, so a counted strike has its usual effect. The clip event is
    // bound to the base member, but the call is virtual and lands here first.
    MonsterBase::AutoAttackRelease();
  }
};

// Fixture that builds a two-team battle by hand: Build makes the scene, Add lists units, and Frame
// or Run advances time. Build may be called several times in one test, and every call replaces the
// scene and the pointers into it.
class FlowBattleTest : public ::testing::Test {
 protected:
  // A power of two, so frame times add up exactly in binary: the strike at 0.125 s is 4 frames in,
  // the clip's end 8, and two seconds are 64.
  static constexpr float kStep = 1.0f / 32.0f;

  // The attack clip: wind-up, the strike at 0.125 s, the end at 0.25 s.
  static std::shared_ptr<const mg::AnimatorController> Controller() {
    // Parsed on the first call only and then shared by every unit. The registry is static as well,
    // so it outlives the lambda.
    static const auto controller = [] {
      static mg::AnimationEventRegistry events;
      // The bound names must match the "function" strings in the clip below.
      events.Bind<MonsterBase>("StartAutoAttack", &MonsterBase::StartAutoAttack);
      events.Bind<MonsterBase>("AutoAttackRelease", &MonsterBase::AutoAttackRelease);
      events.Bind<MonsterBase>("EndAutoAttack", &MonsterBase::EndAutoAttack);
      std::string error;
      auto c = mg::AnimatorController::Parse(R"({
        "parameters": [{"name": "Attacking", "type": "bool"},
                       {"name": "AttackSpeed", "type": "float", "default": 1}],
        "clips": [
          {"name": "Idle", "length": 1, "loop": true},
          {"name": "Attack", "length": 0.25, "speed": "AttackSpeed", "events": [
            {"time": 0, "function": "StartAutoAttack"}, {"time": 0.125, "function": "AutoAttackRelease"},
            {"time": 0.25, "function": "EndAutoAttack"}]}],
        "states": [
          {"name": "Idle", "clip": "Idle"},
          {"name": "Attack", "clip": "Attack", "when": "Attacking", "priority": 10}]})",
                                             "flow_test.json", events, {}, &error);
      // A parse failure is reported without stopping the test, and the null result is kept,
      // because the static is initialised just once.
      if (!c) ADD_FAILURE() << error;
      return c;
    }();
    return controller;
  }

  void SetUp() override { mg::Log::SetStderr(false); }
  void TearDown() override {
    scene_.reset();
    mg::Log::SetStderr(true);
  }

  // The scene, with the time limit as tuned (NaN: the record's default).
  void Build(float battleTimeLimit = std::numeric_limits<float>::quiet_NaN()) {
    // NaN stands for "not given" and leaves the content as it is. Zero is passed on as a real
    // value, which the time limit test relies on.
    if (!std::isnan(battleTimeLimit)) content_.gameConfig.battleTimeLimit = battleTimeLimit;
    mg::Services s;
    s.clock = &clock_;
    s.store = &store_;
    s.random = &random_;
    s.assetsDir = MERGELING_ASSETS_DIR;
    // The clock, store and random source are members declared before the scene, so they outlive
    // it. They also carry over from one Build to the next, which is why looping tests clear the
    // store themselves.
    scene_ = std::make_unique<mg::Scene>(s);
    sceneCurrent_.emplace(*scene_);
    mg::Scene& scene = *scene_;
    scene.CreateObject("ConfigManager")->AddComponent<ConfigManager>(&content_);
    scene.CreateObject("PlayerManager")->AddComponent<PlayerManager>();
    pool_ = scene.CreateObject("MyPool")->AddComponent<mg::Pool>(MonsterBase::kPool);
    // Empty inactive objects stand in for the effects. The lambda copies the name because it can
    // run after the loop has ended.
    for (const char* name : {MonsterBase::kSmokeExplosion, MonsterBase::kHealFx, MonsterBase::kGeneralHitFx})
      pool_->RegisterTemplate(name, [name](mg::Scene& sc) { return sc.CreateObject(name, nullptr, false); });

    std::string error;
    EXPECT_TRUE(RegisterPopupTemplates(scene, &error)) << error;
    // Created inactive, so that the canvas and popup manager links are in place before the HUD is
    // switched on.
    mg::GameObject* hud = scene.CreateObject("HUD", nullptr, false);
    hud->AddComponent<mg::Canvas>();
    hud->AddComponent<mg::RectTransform>()->StretchOverParent();
    ui_ = hud->AddComponent<UIManager>();
    popups_ = hud->AddComponent<PopupManager>();
    ui_->canvas = &hud->transform();
    ui_->popupManager = popups_;
    hud->SetActive(true);

    mg::GameObject* battle = scene.CreateObject("BattleManager");
    battle_ = battle->AddComponent<BattleManager>();
    // The id is also the index into teams_: 0 is the player's team, 1 the enemy's.
    for (int32_t id : {0, 1}) {
      teams_[id] = scene.CreateObject("Team", &battle->transform())->AddComponent<TeamManager>();
      teams_[id]->teamId = id;
    }
    teams_[0]->otherTeam = teams_[1];
    teams_[1]->otherTeam = teams_[0];
    battle_->teamManagers = {teams_[0], teams_[1]};
    Frame();
  }

  // A unit as the board leaves it: initialised, switched off, listed.
  CountingUnit* Add(int32_t team, mg::Vec3 pos, float range = 1.0f) {
    MonsterScriptable config;
    config.attackSpeed = 1;
    config.delayAttackTime = 1;
    config.attackRange = range;
    // Equal to the length of the Attack clip.
    config.autoAttackTime = 0.25f;
    // Inactive until its components are added and Init has run.
    mg::GameObject* go = scene_->CreateObject("Unit", nullptr, false);
    go->transform().localPosition = pos;
    go->AddComponent<mg::Animator>()->SetController(Controller());
    go->AddComponent<mg::NavMeshAgent>();
    auto* unit = go->AddComponent<CountingUnit>();
    unit->Init(std::make_unique<MonsterData>(config, 0, 0, 0), teams_[team]);
    // Disabled before the object goes active, so the unit waits for StartBattle to enable it.
    unit->SetEnabled(false);
    go->SetActive(true);
    teams_[team]->listUnit.push_back(unit);
    return unit;
  }
  static void Kill(MonsterBase* unit) {
    // Deals exactly the remaining health through Damage, the way a hit would, where SetCurrentHp
    // only writes the number. The unit must have been through Init.
    unit->Damage(static_cast<float>(unit->monsterData->CurrentHp()), nullptr, false);
  }

  void Frame(int n = 1) {
    for (int i = 0; i < n; ++i) scene_->Tick();
  }
  // Rounds to the nearest whole frame: 1.875 s gives 60 frames, and 180 s less one step gives
  // 5759.
  void Run(float seconds) { Frame(static_cast<int>(std::lround(seconds / kStep))); }

  PlayerData& Profile() { return PlayerManager::Instance->playerData; }
  PlayerData Stored() const {
    auto json = mg::ParseJson(store_.GetString(StringConstant::key_PlayerData, ""));
    // Text that does not parse gives a default profile, so a check against default values would
    // not prove that anything was saved.
    return json ? PlayerData::FromJson(*json) : PlayerData{};
  }
  std::vector<GameResultPopup*> ResultPopups() const {
    std::vector<GameResultPopup*> out;
    for (BasePopup* p : popups_->openPopups())
      if (auto* r = dynamic_cast<GameResultPopup*>(p)) out.push_back(r);
    return out;
  }
  // The result popup open with that title shown, and no other.
  void ExpectResultShown(int32_t resultState) {
    const std::vector<GameResultPopup*> open = ResultPopups();
    // Stops this helper before open[0] is touched on an empty list; the calling test goes on.
    ASSERT_EQ(open.size(), 1u);
    EXPECT_EQ(open[0]->resultState(), resultState);
    EXPECT_EQ(open[0]->_titles[0]->activeSelf(), resultState == 0);
    EXPECT_EQ(open[0]->_titles[1]->activeSelf(), resultState == 1);
  }

  // Kept across Build calls, so a tuned time limit stays until a test resets it.
  GameContent content_;
  mg::SteppedClock clock_{kStep};
  mg::MemoryStore store_;
  mg::Random random_{3};
  std::unique_ptr<mg::Scene> scene_;
  std::optional<mg::Scene::MakeCurrent> sceneCurrent_;  // ends before the scene does
  // These raw pointers belong to the scene: after scene_.reset() they dangle until the next Build.
  mg::Pool* pool_ = nullptr;
  UIManager* ui_ = nullptr;
  PopupManager* popups_ = nullptr;
  BattleManager* battle_ = nullptr;
  TeamManager* teams_[2] = {nullptr, nullptr};
};

TEST_F(FlowBattleTest, LastUnitsOfBothTeamsDyingInOneFrameGiveOneResultTwoSecondsLater) {
  struct Case {
    const char* name;
    bool playerUnitFirst;  // whose frame step (and death) comes first
    Result result;
  };
  const Case cases[] = {
      {"the player's unit dies first: a loss", true, Result::LOSE},
      {"the enemy's unit dies first: a win", false, Result::WIN},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Cleared before Build, so the new PlayerManager cannot pick up the profile saved by the
    // previous case.
    store_.DeleteAll();
    Build();
    Profile().levelProgress = 5;
    // Starting from 3 makes both outcomes visible: a loss gives 4, a win gives 0.
    Profile().loseStreak = 3;
    // The unit added first takes its step first, so swapping the order of the teams is what flips
    // the result.
    MonsterBase* first = Add(c.playerUnitFirst ? 0 : 1, {0, 0, 0});
    MonsterBase* second = Add(c.playerUnitFirst ? 1 : 0, {0, 0, 8});
    battle_->StartBattle();
    Frame();
    Kill(first);
    Kill(second);
    Frame();
    EXPECT_TRUE(first->isDead());
    EXPECT_TRUE(second->isDead());
    EXPECT_FALSE(battle_->isPlaying);
    EXPECT_EQ(battle_->result(), c.result);
    EXPECT_EQ(battle_->endReason(), Reason::LAST_DEATH);

    // 60 frames are still short of the 64 that make two seconds; the 8 frames run below carry it
    // past them.
    Run(1.875f);
    EXPECT_EQ(battle_->resultsShown(), 0);
    EXPECT_TRUE(ResultPopups().empty());
    EXPECT_EQ(Profile().levelProgress, 5) << "recorded only when the result shows";
    Run(0.25f);
    EXPECT_EQ(battle_->resultsShown(), 1);
    const bool won = c.result == Result::WIN;
    ExpectResultShown(won ? 0 : 1);
    EXPECT_EQ(battle_->lastestGameState, won ? 0 : 1);
    EXPECT_EQ(Profile().levelProgress, won ? 6 : 5);
    EXPECT_EQ(Profile().loseStreak, won ? 0 : 4);
    // Saved with the result: killing the game on the result screen loses nothing.
    EXPECT_EQ(Stored().levelProgress, Profile().levelProgress);
    EXPECT_EQ(Stored().loseStreak, Profile().loseStreak);

    // Long enough for a second result to appear if one had been scheduled by the other death.
    Run(5);
    EXPECT_EQ(battle_->resultsShown(), 1);
    EXPECT_EQ(ResultPopups().size(), 1u);
    scene_.reset();
  }
}

TEST_F(FlowBattleTest, ATeamWithoutALivingUnitIsJudgedFallenAtTheStartEnemyFirst) {
  struct Case {
    const char* name;
    int players, enemies;
    bool deadEnemy;  // a listed enemy already without health
    Result result;
  };
  const Case cases[] = {
      {"no enemy: a win", 1, 0, false, Result::WIN},
      {"only a fallen enemy: a win", 1, 1, true, Result::WIN},
      {"nobody at all: a win", 0, 0, false, Result::WIN},
      {"no player's unit: a loss", 0, 1, false, Result::LOSE},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    store_.DeleteAll();
    Build();
    std::vector<MonsterBase*> units;
    for (int i = 0; i < c.players; ++i) units.push_back(Add(0, {0, 0, 0}));
    for (int i = 0; i < c.enemies; ++i) units.push_back(Add(1, {0, 0, 6}));
    // Writes the health directly, so the unit is listed but already fallen: a team is judged by
    // its living units, not by the length of its list.
    if (c.deadEnemy) teams_[1]->listUnit[0]->monsterData->SetCurrentHp(0);
    battle_->StartBattle();
    // No frame has run since StartBattle, so the verdict is given inside that call; only showing
    // it waits.
    EXPECT_FALSE(battle_->isPlaying);
    EXPECT_EQ(battle_->result(), c.result);
    EXPECT_EQ(battle_->endReason(), Reason::EMPTY_TEAM);
    for (MonsterBase* u : units) EXPECT_TRUE(u->enabled()) << "every unit still starts";
    Run(2.125f);
    EXPECT_EQ(battle_->resultsShown(), 1);
    ExpectResultShown(c.result == Result::WIN ? 0 : 1);
    EXPECT_EQ(Profile().levelProgress, c.result == Result::WIN ? 1 : 0);
    scene_.reset();
  }
}

TEST_F(FlowBattleTest, AFightThatCannotEndIsALossAtTheTimeLimit) {
  struct Case {
    const char* name;
    float tuned;  // NaN: as the record comes
    float ends;
  };
  const Case cases[] = {
      {"default: 180 s", std::numeric_limits<float>::quiet_NaN(), 180},
      {"tuned: 5 s", 5, 5},
      {"unusable tuning falls back to 180 s", 0, 180},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    store_.DeleteAll();
    // Undoes the tuning of the case before, so the default case does not depend on its place in
    // the table.
    content_ = GameContent{};
    Build(c.tuned);
    // Speed 0 and far out of each other's reach: nobody can ever be hit.
    Add(0, {0, 0, -5});
    Add(1, {0, 0, 5});
    battle_->StartBattle();
    // Stops one frame short: for 5 s that is 159 frames, and the 160th must end the fight.
    Run(c.ends - kStep);
    ASSERT_TRUE(battle_->isPlaying);
    // Counted right before the deciding frame, so the one extra line can only come from that
    // frame.
    const int infos = mg::Log::Count(mg::LogLevel::Info);
    Frame();
    EXPECT_FALSE(battle_->isPlaying);
    EXPECT_NEAR(battle_->elapsed(), c.ends, 1e-3);
    EXPECT_EQ(battle_->result(), Result::LOSE);
    EXPECT_EQ(battle_->endReason(), Reason::TIME_LIMIT);
    EXPECT_EQ(mg::Log::Count(mg::LogLevel::Info), infos + 1);
    EXPECT_NE(mg::Log::LastLine().find("time limit"), std::string::npos) << mg::Log::LastLine();
    Run(2.125f);
    ExpectResultShown(1);
    EXPECT_EQ(Profile().loseStreak, 1);
    EXPECT_NEAR(battle_->elapsed(), c.ends, 1e-3) << "the clock stops with the fight";
    scene_.reset();
  }
}

TEST_F(FlowBattleTest, ATargetKilledWhileTheStrikeWindsUpTakesNoHitAndPaysNothing) {
  Build();
  // Reach 2 covers the target at distance 1, while the target's own reach of 0.1 cannot hit back.
  CountingUnit* attacker = Add(0, {0, 0, 0}, 2.0f);
  MonsterBase* target = Add(1, {0, 0, 1}, 0.1f);
  Add(1, {0, 0, 15}, 0.1f);  // keeps the battle going
  battle_->StartBattle();
  // Waits at most 64 frames and stops on the first one in ATTACKING, so the kill falls before the
  // strike; the check on releases confirms it.
  for (int i = 0; i < 64 && attacker->state() != MonsterBase::MonsterState::ATTACKING; ++i) Frame();
  ASSERT_EQ(attacker->state(), MonsterBase::MonsterState::ATTACKING);
  ASSERT_EQ(attacker->target(), target);
  ASSERT_EQ(attacker->releases, 0);

  Kill(target);
  const int32_t hpAfterKill = target->monsterData->CurrentHp();
  // Read after the kill, so anything the kill itself paid is not counted against the strike.
  const int64_t coinsAfterKill = Profile().coin;
  // 16 frames, twice the clip's length, which leaves room for the strike 4 frames in.
  Run(0.5f);
  EXPECT_GE(attacker->releases, 1) << "the strike was released";
  EXPECT_TRUE(target->isDead());
  EXPECT_EQ(target->monsterData->CurrentHp(), hpAfterKill);
  EXPECT_EQ(Profile().coin, coinsAfterKill);
  EXPECT_TRUE(battle_->isPlaying);
}

TEST_F(FlowBattleTest, ALaterDeathInTheOtherTeamChangesNothing) {
  Build();
  MonsterBase* ours = Add(0, {0, 0, 0});
  MonsterBase* theirs = Add(1, {0, 0, 6});
  Add(1, {0, 0, 9});
  battle_->StartBattle();
  Frame();
  // The player's only unit, so the loss is settled in the next frame.
  Kill(ours);
  Frame();
  ASSERT_FALSE(battle_->isPlaying);
  // Damage already on its way lands after the end, as if the enemy had fallen too.
  theirs->monsterData->SetCurrentHp(0);
  Frame();
  // Empties the enemy team of living units too, which would be a win if deaths were still judged.
  // Get can return null, hence the check.
  for (auto& ref : teams_[1]->listUnit)
    if (MonsterBase* u = ref.Get()) u->monsterData->SetCurrentHp(0);
  // Well past two seconds, so a second result would have shown by now.
  Run(2.5f);
  EXPECT_EQ(battle_->result(), Result::LOSE);
  EXPECT_EQ(battle_->resultsShown(), 1);
  ExpectResultShown(1);
}

}  // namespace
