// The striking family: the strike and its hit effect, the slash effect and
// the weapon trail the clip switches.
#include <gtest/gtest.h>

#include "monsters/MeleeMonster.h"
#include "monsters/MonstersFixture.h"
#include "platform/WeaponTrail.h"

namespace {

// Plays a striker's attack by calling its clip operations directly, so no animation has to run,
// and reads the outcome from hit points, spawned hit effects and the objects the striker holds.
// Where a target is needed, Fight() and StartBattle() come first; the slash and trail tests skip
// both and switch the effects on an idle striker. The strike tests let the target be chosen before
// it is moved or killed, because a release works on the target already held.
class MeleeMonsterTest : public MonstersFixture {};

struct SlashCase {
  int isShow;
  bool shown;
};

class SlashFx : public MeleeMonsterTest, public ::testing::WithParamInterface<SlashCase> {};

TEST_P(SlashFx, ZeroShowsAnythingElseHides) {
  auto* striker = Add<MeleeMonster>(kStriker, 0, {0, 0, 0});
  ASSERT_NE(striker->_slashFx, nullptr);
  // Both starting states are tried, so a call that does nothing cannot pass: with 0, a slash that
  // was already shown would look right anyway.
  for (bool before : {false, true}) {
    striker->_slashFx->SetActive(before);
    striker->ShowSlashFx(GetParam().isShow);
    EXPECT_EQ(striker->_slashFx->activeSelf(), GetParam().shown) << "shown before: " << before;
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, SlashFx,
                         ::testing::Values(SlashCase{0, true}, SlashCase{1, false}, SlashCase{-1, false},
                                           SlashCase{7, false}),
                         [](const auto& info) {
                           // GoogleTest allows no minus sign in a test name, so -1 becomes
                           // arg_minus_1.
                           return "arg_" + std::string(info.param.isShow < 0 ? "minus_" : "") +
                                  std::to_string(std::abs(info.param.isShow));
                         });

struct StrikeCase {
  const char* name;
  float distance;  // from the striker to its target
  bool targetDead;
  bool deals;
};

class Strike : public MeleeMonsterTest, public ::testing::WithParamInterface<StrikeCase> {};

TEST_P(Strike, HitsOnlyALivingTargetInRangeButAlwaysShowsTheHitOnItsHead) {
  const StrikeCase& c = GetParam();
  auto* striker = Add<MeleeMonster>(kStriker, 0, {0, 0, 0});
  // The enemy stands at 1.5 while the striker picks its target, and only afterwards moves to the
  // case's distance or dies.
  MonsterBase* enemy = Add(kStriker, 1, {0, 0, 1.5f});
  Fight();
  striker->StartBattle();
  ASSERT_EQ(striker->target(), enemy);
  enemy->transform().SetPosition({0, 0, c.distance});
  if (c.targetDead) enemy->monsterData->SetCurrentHp(0);
  // Read after the kill, so a dead target is compared with what it had at that moment, not with
  // full health.
  const int32_t hp = Hp(enemy);

  striker->AutoAttackRelease();
  if (c.deals) {
    EXPECT_LT(Hp(enemy), hp);
  } else {
    EXPECT_EQ(Hp(enemy), hp);
  }
  std::vector<mg::GameObject*> hits = Spawned(MonsterBase::kGeneralHitFx);
  ASSERT_EQ(hits.size(), 1u);
  // The effect sits one unit above the target's position, even at 3.0, where the strike deals
  // nothing.
  EXPECT_TRUE(Near(hits[0]->transform().position(), {0, 1, c.distance}));
  EXPECT_EQ(hits[0]->transform().localScale, mg::Vec3::One() * striker->_hitFxScale);
}

// Attack range 1, plus half the width of a target at scale 1.
INSTANTIATE_TEST_SUITE_P(Cases, Strike,
                         ::testing::Values(StrikeCase{"in_range", 1.2f, false, true},
                                           StrikeCase{"out_of_range", 3.0f, false, false},
                                           StrikeCase{"dead_target", 1.2f, true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MeleeMonsterTest, WithoutATargetTheStrikeShowsNothing) {
  auto* striker = Add<MeleeMonster>(kStriker, 0, {0, 0, 0});
  Fight();
  striker->StartBattle();
  striker->AutoAttackRelease();
  EXPECT_EQ(Counts(MonsterBase::kGeneralHitFx).active, 0);
}

TEST_F(MeleeMonsterTest, TheTrailFadesOnHideAndTheEndOfTheAttackCutsEverything) {
  auto* striker = Add<MeleeMonster>(kStriker, 0, {0, 0, 0});
  mg::WeaponTrail* trail = striker->_weaponTrail;
  ASSERT_NE(trail, nullptr);
  EXPECT_FALSE(trail->gameObject->activeSelf());

  striker->ShowWeaponFx();
  EXPECT_TRUE(trail->gameObject->activeSelf());
  EXPECT_EQ(trail->state(), mg::WeaponTrail::State::Emitting);
  striker->HideWeaponFx();
  EXPECT_EQ(trail->state(), mg::WeaponTrail::State::Fading);
  Run(MeleeMonster::kTrailFadeTime / 2);
  EXPECT_EQ(trail->state(), mg::WeaponTrail::State::Fading);
  EXPECT_TRUE(trail->gameObject->activeSelf());

  // Shown again in mid-fade, so the end of the attack meets a running trail and has to cut it
  // without a fade.
  striker->ShowWeaponFx();
  striker->ShowSlashFx(0);
  striker->monsterData->SetCurrentCooldownNormalAttack(5);
  striker->EndAutoAttack();
  EXPECT_FALSE(trail->gameObject->activeSelf());
  EXPECT_EQ(trail->state(), mg::WeaponTrail::State::Off);
  EXPECT_FALSE(striker->_slashFx->activeSelf());
  EXPECT_EQ(striker->monsterData->CurrentCooldownNormalAttack(), 0);
}

}  // namespace
