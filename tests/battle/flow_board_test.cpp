// The battle flow on the real board and content: what the fight button
// sends to battle, the result popup and its claim, and a whole fight.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/BoardFixture.h"
#include "battle/HealthBarFade.h"
#include "platform/ui/Button.h"
#include "ui/GameResultPopup.h"

namespace {

class FlowBoardTest : public BoardFixture {
 protected:
  void SetUp() override {
    BoardFixture::SetUp();
    Build(true);
  }
  GameResultPopup* OpenResult() const {
    for (BasePopup* p : popups_->openPopups())
      if (auto* r = dynamic_cast<GameResultPopup*>(p)) return r;
    return nullptr;
  }
  // The level's enemies off the board and out of the team: nobody to fight.
  void RemoveEnemies() {
    for (auto& ref : team1_->listUnit)
      if (MonsterBase* u = ref.Get()) scene_->Destroy(u->gameObject);
    team1_->listUnit.clear();
    Frame();
  }
  std::vector<mg::ObjectHandle> EnemyHandles() const {
    std::vector<mg::ObjectHandle> out;
    for (auto& ref : team1_->listUnit) out.push_back(ref.handle());
    return out;
  }
  void PressClaim(GameResultPopup* popup) {
    popup->_claimButton->GetComponent<mg::Button>()->onClick.Invoke();
  }
};

TEST_F(FlowBoardTest, ADeskWithNothingOnTheBoardDoesNotFight) {
  SetDesk({{99, 0}, {98, 4}});  // forms the content does not know
  ASSERT_EQ(Tile(0)->monsterId, -1);
  const int warnings = mg::Log::Count(mg::LogLevel::Warning);
  home_->OnClickFight();
  EXPECT_EQ(mg::Log::Count(mg::LogLevel::Warning), warnings + 1);
  EXPECT_NE(mg::Log::LastLine().find("fight"), std::string::npos) << mg::Log::LastLine();
  EXPECT_FALSE(battle_->isPlaying);
  EXPECT_TRUE(home_->readyToDragMonster) << "still on the board";
  EXPECT_TRUE(team0_->listUnit.empty());
  EXPECT_EQ(battle_->result(), BattleManager::BattleResult::NONE);
  Run(3);
  EXPECT_EQ(OpenResult(), nullptr);

  // Beside a known form, the unknown entries are simply not in the fight.
  SetDesk({{99, 0}, {0, 4}});
  home_->OnClickFight();
  EXPECT_TRUE(battle_->isPlaying);
  ASSERT_EQ(team0_->listUnit.size(), 1u);
  EXPECT_EQ(team0_->listUnit[0]->gameObject, Tile(4)->LiveMonster());
}

TEST_F(FlowBoardTest, ASecondFightPressDuringTheBattleIsIgnored) {
  SetDesk({{0, 2}, {15, 7}});
  home_->OnClickFight();
  ASSERT_TRUE(battle_->isPlaying);
  Run(1);
  const double elapsed = battle_->elapsed();
  const std::vector<mg::Ref<MonsterBase>> fighters = team0_->listUnit;
  home_->OnClickFight();
  EXPECT_EQ(battle_->elapsed(), elapsed) << "the battle did not start again";
  EXPECT_EQ(team0_->listUnit, fighters);
  for (TeamManager* team : {team0_, team1_})
    for (auto& ref : team->listUnit)
      if (MonsterBase* u = ref.Get()) {
        EXPECT_EQ(u->onDeadEvent.CodeListenerCount(), 1);
      }
}

TEST_F(FlowBoardTest, AnEmptyEnemyTeamIsAWinAndTheFirstClaimGoesHomeToTheNextLevel) {
  SetDesk({{0, 2}});
  RemoveEnemies();
  const int64_t coins = Profile().coin;
  home_->OnClickFight();
  EXPECT_FALSE(battle_->isPlaying);
  EXPECT_EQ(battle_->endReason(), BattleManager::EndReason::EMPTY_TEAM);
  Run(1.875f);
  EXPECT_EQ(OpenResult(), nullptr);
  Run(0.25f);
  GameResultPopup* popup = OpenResult();
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->resultState(), 0);
  EXPECT_TRUE(popup->_titles[0]->activeSelf());
  EXPECT_FALSE(popup->_titles[1]->activeSelf());
  EXPECT_EQ(Profile().levelProgress, 1);
  EXPECT_EQ(StoredProfile().levelProgress, 1);
  EXPECT_FALSE(home_->readyToDragMonster);
  Run(0.5f);  // the entry animation ends

  PressClaim(popup);
  EXPECT_TRUE(home_->readyToDragMonster) << "the desk was reloaded";
  const auto& next = Content().levelConfigs.at(1).monstersInfo;
  ASSERT_EQ(team1_->listUnit.size(), next.size());
  for (size_t i = 0; i < next.size(); ++i) EXPECT_EQ(team1_->listUnit[i]->monsterData->id, next[i].monsterId);
  const std::vector<mg::ObjectHandle> enemies = EnemyHandles();

  PressClaim(popup);  // the second press of this opening
  EXPECT_EQ(EnemyHandles(), enemies) << "no second reload";
  Run(1);
  EXPECT_EQ(OpenResult(), nullptr);
  // Level 0's win list is one coin entry: paid once, however often claim is pressed.
  EXPECT_EQ(Profile().coin, coins + Content().levelConfigs.at(0).winRewardsConfigs.at(0).detailInfo.amount);
  EXPECT_EQ(battle_->resultsShown(), 1);
}

TEST_F(FlowBoardTest, ALossKeepsTheLevelAndTheNextOpeningTakesItsOwnFirstPress) {
  SetDesk({{0, 2}});
  home_->OnClickFight();
  // The player's only unit falls.
  MonsterBase* ours = team0_->listUnit[0].Get();
  ours->Damage(1e9f, nullptr, false);
  Run(2.5f);
  GameResultPopup* popup = OpenResult();
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->resultState(), 1);
  EXPECT_TRUE(popup->_titles[1]->activeSelf());
  EXPECT_EQ(Profile().levelProgress, 0);
  EXPECT_EQ(Profile().loseStreak, 1);
  EXPECT_EQ(battle_->endReason(), BattleManager::EndReason::LAST_DEATH);
  Run(0.5f);
  PressClaim(popup);
  Run(1);
  ASSERT_EQ(OpenResult(), nullptr);

  // The same popup, reused by the next battle, answers its first press again.
  SetDesk({{0, 2}});
  RemoveEnemies();
  home_->OnClickFight();
  Run(2.5f);
  GameResultPopup* again = OpenResult();
  ASSERT_EQ(again, popup);
  EXPECT_TRUE(again->_titles[0]->activeSelf());
  EXPECT_FALSE(again->_titles[1]->activeSelf());
  EXPECT_FALSE(again->isClaimed());
  PressClaim(again);
  EXPECT_TRUE(again->isClaimed());
  EXPECT_TRUE(home_->readyToDragMonster);
}

TEST_F(FlowBoardTest, BarsStandAboveTheUnitsAndGoWithThem) {
  SetDesk({{0, 2}, {15, 7}});
  home_->OnClickFight();
  Run(1);
  int bars = 0;
  for (TeamManager* team : {team0_, team1_})
    for (auto& ref : team->listUnit) {
      MonsterBase* u = ref.Get();
      if (!u || u->isDead()) continue;
      HealthBarFade* bar = u->hpBar();
      ASSERT_NE(bar, nullptr);
      ++bars;
      // Placed after the walk and the clips; a hit's shake, later in the
      // frame, may still move the head by a few pixels.
      const mg::Vec2 head = Screen(u->headNub()->position() + mg::Vec3{0, 0.5f, 0});
      EXPECT_NEAR(bar->screenPosition().x, head.x, 4.0f);
      EXPECT_NEAR(bar->screenPosition().y, head.y, 4.0f);
    }
  EXPECT_GT(bars, 2);
  EXPECT_EQ(pool_->CountsOf("HpBar").active + pool_->CountsOf("HpBarRed").active, bars);
}

TEST_F(FlowBoardTest, TwoRangedMonstersBeatTheFirstLevelWithinTheTimeLimit) {
  SetDesk({{0, 2}, {0, 3}});
  const int64_t coins = Profile().coin;
  home_->OnClickFight();
  for (int i = 0; i < 190 * 32 && !OpenResult(); ++i) Frame();
  ASSERT_NE(OpenResult(), nullptr);
  EXPECT_EQ(battle_->result(), BattleManager::BattleResult::WIN);
  EXPECT_EQ(battle_->endReason(), BattleManager::EndReason::LAST_DEATH);
  EXPECT_LT(battle_->elapsed(), BattleManager::BattleTimeLimit());
  EXPECT_EQ(Profile().levelProgress, 1);
  EXPECT_EQ(Profile().loseStreak, 0);
  EXPECT_GT(Profile().coin, coins) << "hits paid as they landed";
  const PlayerData stored = StoredProfile();
  EXPECT_EQ(stored.levelProgress, 1);
  EXPECT_EQ(stored.coin, Profile().coin);
}

}  // namespace
