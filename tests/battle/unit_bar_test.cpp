// The unit's bar: which template, how it is set up, what moves it, and its
// return to the pool.
#include "battle/AutoDestroy.h"
#include "battle/HealthBarFade.h"
#include "battle/UIObjectFollow3DObj.h"
#include "platform/ui/Slider.h"
#include "unit_fixture.h"

namespace {

class UnitBarTest : public UnitFixture {};

TEST_F(UnitBarTest, EachTeamGetsItsBarSetUpToFollowTheHead) {
  struct Case {
    int32_t team;
    float cooldown;
    const char* bar;
    bool skillShown;
  };
  const Case cases[] = {
      {0, 2.0f, MonsterBase::kHpBar, true},
      {1, 2.0f, MonsterBase::kHpBarRed, true},
      {0, 0.0f, MonsterBase::kHpBar, false},  // no skill: no skill bar
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "team " << c.team << ", cooldown " << c.cooldown);
    // The test framework has already run SetUp once. Rebuilding the scene for each case empties
    // the pool's books, so the active count of 1 below belongs to this case alone.
    TearDown();
    SetUp();
    ProbeUnit* unit = Add(c.team, {.pos = {0, 0, 0}, .cooldown = c.cooldown});
    HealthBarFade* bar = unit->hpBar();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(pool_->CountsOf(c.bar).active, 1);
    EXPECT_EQ(bar->Health(), unit->monsterData->CurrentHp());
    EXPECT_TRUE(bar->isFadeIn());
    EXPECT_EQ(bar->_skillSlider->gameObject->activeSelf(), c.skillShown);
    EXPECT_EQ(bar->gameObject->GetComponent<UIObjectFollow3DObj>()->target, unit->headNub()->gameObject->handle());
    auto* life = bar->gameObject->GetComponent<AutoDestroy>();
    // The bar's template ends by DESTROY, so keepAlive is what stops a timed end from removing the
    // bar while its unit lives.
    EXPECT_TRUE(life->keepAlive);
    EXPECT_EQ(life->despawnType, AutoDestroy::DespawnType::DESTROY);
  }
}

TEST_F(UnitBarTest, SkillChargeAndHitsMoveTheBar) {
  ProbeUnit* unit = Add(0, {.pos = {0, 0, 0}, .cooldown = 2.0f});
  // At distance 10 the enemy is out of range and stands still, so the full charge is never spent
  // on a cast.
  Add(1, {.pos = {10, 0, 0}});
  Fight();
  // 32 frames charge 1 s of the 2 s cooldown, hence 0.5. The next run brings it to 3 s, which
  // would be 1.5 without the cap.
  Run(1.0f);
  HealthBarFade* bar = unit->hpBar();
  EXPECT_FLOAT_EQ(bar->skillValue(), 0.5f);
  Run(2.0f);  // a charge past the cooldown shows a full bar
  EXPECT_FLOAT_EQ(bar->skillValue(), 1.0f);
  unit->Damage(3.9f, nullptr, false);
  EXPECT_EQ(bar->Health(), unit->monsterData->CurrentHp());
}

TEST_F(UnitBarTest, DeathHandsTheBarBackAndLaterChargesAreIgnored) {
  ProbeUnit* unit = Add(1, {.pos = {0, 0, 0}, .cooldown = 2.0f});
  Add(0, {.pos = {10, 0, 0}});
  Fight();
  Frame();
  unit->Damage(100, nullptr, false);
  // Damage only lowers the health; the unit notices its death in this frame, and that is when it
  // gives up the bar.
  Frame();
  ASSERT_TRUE(unit->isDead());
  EXPECT_EQ(unit->hpBar(), nullptr);
  EXPECT_EQ(pool_->CountsOf(MonsterBase::kHpBarRed), (mg::Pool::Counts{0, 1}));
  unit->monsterData->SetCurrentCooldown(1.0f);  // the bar's listener finds no bar
  // Long enough to pass the destruction two seconds after death. Still one parked bar means it was
  // not handed back a second time.
  Run(2.5f);                                    // destroyed: the bar stays parked
  EXPECT_EQ(pool_->CountsOf(MonsterBase::kHpBarRed), (mg::Pool::Counts{0, 1}));
}

// The unit is destroyed here without having died, so the return of the bar has to come from its
// destruction and not from the death handling.
TEST_F(UnitBarTest, ClearingTheBoardHandsTheBarBack) {
  ProbeUnit* unit = Add(0, {.pos = {0, 0, 0}});
  ASSERT_EQ(pool_->CountsOf(MonsterBase::kHpBar).active, 1);
  scene_->Destroy(unit->gameObject);
  Frame();
  EXPECT_EQ(pool_->CountsOf(MonsterBase::kHpBar), (mg::Pool::Counts{0, 1}));
  EXPECT_EQ(pool_->CountsOf(MonsterBase::kSmokeExplosion).active, 1);
}

}  // namespace
