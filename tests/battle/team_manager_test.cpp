/*
 * Checks how two opposing teams list their living units and how the battle start wakes them. The
 * fixture links the teams through otherTeam and hands both to the battle controller, and units are
 * then appended to a team's list switched off. The tests make some units fall, either by zero
 * health or by destroying the object, and then query the teams or start the battle. Fallen units
 * keep their list entries, so the code under test has to skip them.
 */
#include <optional>
#include <gtest/gtest.h>

#include <memory>

#include "battle/BattleManager.h"
#include "battle/MonsterBase.h"
#include "battle/TeamManager.h"
#include "data/MonsterScriptable.h"
#include "platform/Clock.h"
#include "platform/Scene.h"

namespace {

class TeamManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    mg::Services s;
    s.clock = &clock_;
    scene_ = std::make_unique<mg::Scene>(s);
    sceneCurrent_.emplace(*scene_);
    battle_ = scene_->CreateObject("BattleManager")->AddComponent<BattleManager>();
    for (int32_t id : {0, 1}) {
      teams_[id] = scene_->CreateObject("Team")->AddComponent<TeamManager>();
      teams_[id]->teamId = id;
    }
    // The link must run both ways, since each team finds its enemies through the other's list.
    teams_[0]->otherTeam = teams_[1];
    teams_[1]->otherTeam = teams_[0];
    battle_->teamManagers = {teams_[0], teams_[1]};
  }
  // A unit as the board leaves it: initialised, switched off.
  MonsterBase* AddUnit(int32_t team) {
    mg::GameObject* go = scene_->CreateObject("Unit", nullptr, false);
    auto* unit = go->AddComponent<MonsterBase>();
    MonsterScriptable config;
    unit->Init(std::make_unique<MonsterData>(config, 0, 0, 0), teams_[team]);
    // Disabling the component before the object becomes active keeps the unit from running until
    // the battle start enables it.
    unit->SetEnabled(false);
    go->SetActive(true);
    teams_[team]->listUnit.push_back(unit);
    return unit;
  }

  mg::SteppedClock clock_;
  std::unique_ptr<mg::Scene> scene_;
  std::optional<mg::Scene::MakeCurrent> sceneCurrent_;  // ends before the scene does
  BattleManager* battle_ = nullptr;
  TeamManager* teams_[2] = {nullptr, nullptr};
};

TEST_F(TeamManagerTest, AliveUnitsComeLastAddedFirstWithoutTheFallen) {
  MonsterBase* a = AddUnit(0);
  MonsterBase* dead = AddUnit(0);
  MonsterBase* gone = AddUnit(0);
  MonsterBase* b = AddUnit(0);
  MonsterBase* enemy = AddUnit(1);
  ASSERT_GT(a->monsterData->CurrentHp(), 0);
  dead->monsterData->SetCurrentHp(0);
  scene_->Destroy(gone->gameObject);
  // Destruction takes effect in the tick. After it the entry for gone refers to nothing, while the
  // entry for dead still points to a unit with 0 health, so both ways of falling are covered.
  scene_->Tick();

  EXPECT_EQ(teams_[0]->GetAliveAlly(), (std::vector<MonsterBase*>{b, a}));
  EXPECT_EQ(teams_[1]->GetAliveEnemies(), (std::vector<MonsterBase*>{b, a}));
  EXPECT_EQ(teams_[0]->GetAliveEnemies(), (std::vector<MonsterBase*>{enemy}));
  EXPECT_EQ(teams_[0]->listUnit.size(), 4u);  // the fallen stay listed
}

TEST_F(TeamManagerTest, StartBattleWakesEveryListedUnit) {
  MonsterBase* ours = AddUnit(0);
  MonsterBase* gone = AddUnit(0);
  MonsterBase* theirs = AddUnit(1);
  scene_->Destroy(gone->gameObject);
  scene_->Tick();
  // The list of team 0 still holds the entry of the destroyed unit, so waking the units must pass
  // over it without touching it.
  battle_->StartBattle();
  EXPECT_TRUE(battle_->isPlaying);
  for (MonsterBase* u : {ours, theirs}) {
    EXPECT_TRUE(u->enabled());
    EXPECT_EQ(u->state(), MonsterBase::MonsterState::MOVING);  // the battle start sets every unit walking
  }
}

}  // namespace
