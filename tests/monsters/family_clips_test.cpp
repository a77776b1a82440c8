// Units fighting through their own kind's clips: the attack clip's events
// wind up, strike and end each cycle, so hits come at the pace the stats set.
#include <gtest/gtest.h>

#include "monsters/MeleeMonster.h"
#include "monsters/MonstersFixture.h"
#include "monsters/RangeMonster.h"
#include "platform/Animator.h"
#include "platform/WeaponTrail.h"

namespace {

class FamilyClipsTest : public MonstersFixture {
 protected:
  struct Watch {
    std::vector<double> hits;  // game time of each hit taken
    bool attackState = false, backToIdle = false, trailShown = false, slashShown = false;
  };

  // The attacker fights for `seconds` against a dummy that stays off.
  Watch FightAlone(MonsterBase* attacker, MonsterBase* dummy, float seconds) {
    Fight();
    attacker->SetEnabled(true);
    attacker->StartBattle();
    EXPECT_EQ(attacker->target(), dummy);
    Watch w;
    int32_t hp = Hp(dummy);
    auto* striker = dynamic_cast<MeleeMonster*>(attacker);
    for (int i = 0; i < static_cast<int>(seconds / kStep); ++i) {
      Frame();
      if (Hp(dummy) < hp) w.hits.push_back(scene_->time());
      hp = Hp(dummy);
      const std::string& state = attacker->animator()->stateName();
      if (state == "Attack") w.attackState = true;
      if (w.attackState && state == "Idle") w.backToIdle = true;
      if (striker && striker->_weaponTrail->state() == mg::WeaponTrail::State::Emitting) w.trailShown = true;
      if (striker && striker->_slashFx->activeSelf()) w.slashShown = true;
    }
    return w;
  }

  // From one strike to the next: the attack lasts its clip or its attack
  // time, whichever is longer, and then the counter, reset by the clip's end
  // and still while attacking, climbs back to the delay.
  static double Spacing(const MonsterBase& unit, float clipLength) {
    const MonsterData& d = *unit.monsterData;
    return std::max<double>(unit.autoAttackTime(), clipLength / d.CurrentAS()) + d.delayAttackTime;
  }
};

TEST_F(FamilyClipsTest, AStrikerSwingsItsTrailAndSlashAndHitsOncePerCycle) {
  auto* striker = Add<MeleeMonster>(kStriker, 0, {0, 0, 0});
  MonsterBase* dummy = Add(kStriker, 1, {0, 0, 1.2f});
  Watch w = FightAlone(striker, dummy, 4.0f);
  EXPECT_TRUE(w.attackState);
  EXPECT_TRUE(w.backToIdle);
  EXPECT_TRUE(w.trailShown);
  EXPECT_TRUE(w.slashShown);
  ASSERT_GE(w.hits.size(), 2u);
  const float clip = striker->animator()->controller()->clips()[2].length;
  for (size_t i = 1; i < w.hits.size(); ++i)
    EXPECT_NEAR(w.hits[i] - w.hits[i - 1], Spacing(*striker, clip), 2 * kStep) << "hit " << i;
  EXPECT_FALSE(striker->_slashFx->activeSelf());
}

TEST_F(FamilyClipsTest, AShooterFiresOnceAtEachReleaseAndEveryShotLands) {
  auto* shooter = Add<RangeMonster>(kArcShooter, 0, {0, 0, 0});
  MonsterBase* dummy = Add(kStriker, 1, {0, 0, 3});
  Watch w = FightAlone(shooter, dummy, 5.0f);
  EXPECT_TRUE(w.attackState);
  EXPECT_TRUE(w.backToIdle);
  ASSERT_GE(w.hits.size(), 2u);
  const float clip = shooter->animator()->controller()->clips()[2].length;
  for (size_t i = 1; i < w.hits.size(); ++i)
    EXPECT_NEAR(w.hits[i] - w.hits[i - 1], Spacing(*shooter, clip), 2 * kStep) << "hit " << i;
  const mg::Pool::Counts shots = Counts(shooter->_projectileName);
  EXPECT_LE(shots.active, 1);
  EXPECT_EQ(shots.active + shots.free, 1) << "one projectile, reused";
}

}  // namespace
