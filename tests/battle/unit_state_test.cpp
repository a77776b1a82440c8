// The unit's state machine: the first frame, casts before attacks, attack
// pacing and death.
#include <cmath>

#include "unit_fixture.h"

namespace {

using State = MonsterBase::MonsterState;

class UnitStateTest : public UnitFixture {};

// The handlers run one after another inside a frame, so a unit may pass through several states
// before the frame ends. Reach is the range of 1 plus half the target's scale, 1.5 in all: an
// enemy at 1 is struck at once, one at 5 is not.
TEST_F(UnitStateTest, FirstFrameRunsTheHandlersInOrder) {
  struct Case {
    const char* what;
    float enemyDistance;
    bool skillReady;
    State expected;
  };
  const Case cases[] = {
      {"in range: walks, stands and strikes in one frame", 1.0f, false, State::ATTACKING},
      {"in range with a ready skill: the cast comes first", 1.0f, true, State::CASTING},
      {"out of range: stands, then walks again", 5.0f, false, State::MOVING},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Gives each case a new scene and new teams. The clock is a member that runs on from case to
    // case, so times are compared with Now() and not with fixed values.
    TearDown();
    SetUp();
    ProbeUnit* unit = Add(0, {.pos = {0, 0, 0}, .ms = 1.0f, .cooldown = 3.0f});
    ProbeUnit* enemy = Add(1, {.pos = {c.enemyDistance, 0, 0}});
    // Equal to the cooldown of 3 s, which is enough to count as ready.
    if (c.skillReady) unit->monsterData->SetCurrentCooldown(3.0f);
    Fight();
    EXPECT_EQ(unit->state(), State::MOVING);
    EXPECT_EQ(unit->target(), enemy);
    Frame();
    EXPECT_EQ(unit->state(), c.expected);
    mg::Animator* anim = unit->animator();
    EXPECT_EQ(anim->GetBool("Attacking"), c.expected == State::ATTACKING);
    EXPECT_EQ(anim->GetBool("Casting"), c.expected == State::CASTING);
    EXPECT_EQ(anim->GetBool("IsMoving"), c.expected == State::MOVING);
    if (c.skillReady) {
      // The cast has taken the charge; it climbs again only after the cast.
      EXPECT_FLOAT_EQ(unit->monsterData->CurrentCooldown(), 0.0f);
      // Now() is the time of the frame that started the cast, and 1.0 is the default cast time of
      // the fixture.
      EXPECT_DOUBLE_EQ(unit->endTimeCastSkill(), Now() + 1.0);
    }
  }
}

TEST_F(UnitStateTest, SkillThatNeedsNoTargetCastsWhileWalking) {
  for (bool nonTarget : {true, false}) {
    SCOPED_TRACE(nonTarget ? "no target needed" : "target needed");
    TearDown();
    SetUp();
    // At 0.5 a second the unit covers about half a unit of the 10 in 33 frames, so the enemy is
    // out of reach throughout and only nonTarget decides between the two outcomes.
    ProbeUnit* unit = Add(0, {.pos = {0, 0, 0}, .ms = 0.5f, .cooldown = 1.0f, .nonTarget = nonTarget});
    ProbeUnit* enemy = Add(1, {.pos = {10, 0, 0}});
    Fight();
    // The charge reaches 1 s at the end of frame 32; frame 33 acts on it.
    Frame(32);
    EXPECT_EQ(unit->state(), State::MOVING);
    EXPECT_TRUE(unit->monsterData->CanUseSkill());
    Frame();
    EXPECT_FALSE(unit->CheckTargetInRange(enemy));
    EXPECT_EQ(unit->state(), nonTarget ? State::CASTING : State::MOVING);
  }
}

TEST_F(UnitStateTest, SkillCooldownZeroNeverCasts) {
  ProbeUnit* unit = Add(0, {.pos = {0, 0, 0}, .cooldown = 0.0f});
  ProbeUnit* enemy = Add(1, {.pos = {1, 0, 0}});
  // A unit starts with 9 health and a strike takes 4, so the third would kill. 1000 lets both last
  // through the 200 frames.
  for (MonsterBase* u : {static_cast<MonsterBase*>(unit), static_cast<MonsterBase*>(enemy)})
    u->monsterData->SetCurrentHp(1000);
  unit->monsterData->SetCurrentCooldown(100.0f);  // a charge alone is not enough
  Fight();
  for (int i = 0; i < 200; ++i) {
    Frame();
    ASSERT_NE(unit->state(), State::CASTING) << "frame " << i;
  }
  // Guards against an empty pass: the unit did fight, so there were chances to cast and it took
  // none.
  EXPECT_FALSE(unit->releases.empty());
  EXPECT_EQ(unit->endSkills, 0);
}

// The period is the attack time plus the delay, 0.75 + 1 = 1.75 s. The clip's end event alone does
// not finish an attack; its time must have passed as well.
TEST_F(UnitStateTest, StrikesAreSpacedByTheAttackTimePlusTheCounterClimb) {
  // The clip ends its attack at 0.25 s, but the attack lasts 0.75 s; then the
  // counter climbs from 0 to the 1 s delay, not growing while attacking.
  ProbeUnit* unit = Add(0, {.pos = {0, 0, 0}, .delay = 1.0f, .autoAttack = 0.75f});
  ProbeUnit* enemy = Add(1, {.pos = {1, 0, 0}});
  for (MonsterBase* u : {static_cast<MonsterBase*>(unit), static_cast<MonsterBase*>(enemy)})
    u->monsterData->SetCurrentHp(1000);  // both strike; neither may fall
  Fight();
  Frame();
  const double firstStart = Now();
  EXPECT_DOUBLE_EQ(unit->endTimeAutoAttack(), firstStart + 0.75);
  Run(0.5f);
  EXPECT_EQ(unit->state(), State::ATTACKING);  // ended by the clip, held by its time
  EXPECT_FLOAT_EQ(unit->monsterData->CurrentCooldownNormalAttack(), 0.0f);
  // Now 1 s after the start: the attack ended at 0.75 s and the counter has been climbing since,
  // though it is still short of the delay.
  Run(0.5f);
  EXPECT_EQ(unit->state(), State::IDLE);
  EXPECT_GT(unit->monsterData->CurrentCooldownNormalAttack(), 0.0f);
  // About 4 s after the first start. Hits come near 0.125, 1.875 and 3.625 s, which gives the
  // three releases needed for two gaps.
  Run(3.0f);
  ASSERT_GE(unit->releases.size(), 3u);
  // Strikes can only fall on frames, so a gap may be off by one step; the extra percent absorbs
  // rounding.
  for (size_t i = 1; i < unit->releases.size(); ++i)
    EXPECT_NEAR(unit->releases[i] - unit->releases[i - 1], 1.75, kStep * 1.01) << "strike " << i;
  EXPECT_EQ(enemy->monsterData->CurrentHp(), 1000 - static_cast<int32_t>(unit->releases.size()) * 4);
}

// Without an animator no clip calls the attack's events, so neither the hit nor the end ever
// comes. The attack time running out is not enough to leave the state.
TEST_F(UnitStateTest, AttackWithoutItsEndNeverLeavesAttacking) {
  ProbeUnit* unit = Add(0, {.pos = {0, 0, 0}, .animated = false});
  ProbeUnit* enemy = Add(1, {.pos = {1, 0, 0}});
  unit->monsterData->SetCurrentHp(1000);  // the enemy strikes back
  Fight();
  Run(5.0f);
  EXPECT_EQ(enemy->monsterData->CurrentHp(), 9);  // and this unit never hit
  EXPECT_EQ(unit->state(), State::ATTACKING);
  unit->EndAutoAttack();  // what the clip would have called
  // The attack time is long past, so the missing end was the last condition. The counter starts
  // again from zero, which keeps the unit from striking at once.
  Frame();
  EXPECT_EQ(unit->state(), State::IDLE);
}

TEST_F(UnitStateTest, CountersFollowTheStateAfterTheEffects) {
  struct Case {
    const char* what;
    State state;
    bool skillGrows, attackGrows;
  };
  const Case cases[] = {
      {"attacking: only the skill charge", State::ATTACKING, true, false},
      {"casting: only the attack counter", State::CASTING, false, true},
      {"held by a stun: both", State::DISABLE, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TearDown();
    SetUp();
    // Without an animator no clip event ends the attack or the cast, and the long cooldown and
    // cast time keep the chosen state stable while the counters are read.
    ProbeUnit* unit = Add(0, {.pos = {0, 0, 0}, .cooldown = 50.0f, .cast = 100.0f, .animated = false});
    Add(1, {.pos = {1, 0, 0}});
    // A full charge makes the first frame cast; the other cases start with none and attack.
    if (c.state == State::CASTING) unit->monsterData->SetCurrentCooldown(50.0f);
    Fight();
    Frame();
    if (c.state == State::DISABLE) unit->AddBuff(MakeBuff(unit, BuffType::STUN, 100.0f));
    unit->EndAutoAttack();  // both counters at a known value
    unit->monsterData->SetCurrentCooldown(0);
    // One frame of 1/32 s is well inside the default attack time of 0.5 s, so the attacking case
    // is still ATTACKING even though EndAutoAttack was just called.
    Frame();
    ASSERT_EQ(unit->state(), c.state);
    EXPECT_EQ(unit->monsterData->CurrentCooldown() > 0, c.skillGrows);
    EXPECT_EQ(unit->monsterData->CurrentCooldownNormalAttack() > 0, c.attackGrows);

    // The frame below would otherwise raise the skill charge in the attacking and stunned cases.
    battle_->isPlaying = false;  // after the battle nothing advances
    const float skill = unit->monsterData->CurrentCooldown();
    Frame();
    EXPECT_FLOAT_EQ(unit->monsterData->CurrentCooldown(), skill);
  }
}

// The stun must not delay or hide the death: the next frame turns DISABLE into DEAD, drops the
// effects and raises the event once with the team's id.
TEST_F(UnitStateTest, DeathWhileStunnedRaisesOneEventAndGoesTwoSecondsLater) {
  ProbeUnit* unit = Add(1, {.pos = {0, 0, 0}, .ms = 1.0f});
  Add(0, {.pos = {8, 0, 0}});
  std::vector<int32_t> heard;
  unit->onDeadEvent.AddListener(nullptr, "heard", [&](int32_t team) { heard.push_back(team); });
  Fight();
  Frame();
  unit->AddBuff(MakeBuff(unit, BuffType::STUN, 10.0f));
  ASSERT_NE(unit->buffObject(BuffType::STUN), nullptr);
  unit->Damage(1000.0f, nullptr, false);
  EXPECT_EQ(unit->state(), State::DISABLE);  // death is seen on the next frame
  Frame();
  EXPECT_EQ(unit->state(), State::DEAD);
  EXPECT_TRUE(unit->isDead());
  EXPECT_TRUE(unit->buffs().empty());
  // The stun's visual is parked in the pool again, not destroyed with the unit.
  EXPECT_EQ(pool_->CountsOf("3_BuffFx"), (mg::Pool::Counts{0, 1}));
  EXPECT_FALSE(unit->agent()->enabled());
  EXPECT_TRUE(unit->animator()->GetBool("Dead"));
  mg::ObjectHandle handle = unit->gameObject->handle();
  // 61 frames, about 1.91 s after the death was seen, so the unit still stands.
  Run(1.9f);
  EXPECT_EQ(heard, (std::vector<int32_t>{1}));
  ASSERT_TRUE(handle.Alive());
  // 6 more frames make 67, about 2.09 s, past the two-second mark at frame 64.
  Run(0.2f);
  EXPECT_FALSE(handle.Alive());
  EXPECT_EQ(heard, (std::vector<int32_t>{1}));
  EXPECT_EQ(pool_->CountsOf(MonsterBase::kSmokeExplosion).active, 1);
}

TEST_F(UnitStateTest, TeardownWithoutThePoolLeavesNoSmoke) {
  ProbeUnit* unit = Add(0, {.pos = {0, 0, 0}});
  unit->AddBuff(MakeBuff(unit, BuffType::FREEZE, 10.0f));
  const mg::ObjectHandle visual = unit->buffObject(BuffType::FREEZE)->handle();
  // The pool goes first, as can happen when a whole scene is torn down. The unit's own destruction
  // then has nowhere to return its effects and nothing to spawn smoke from.
  scene_->Destroy(pool_->gameObject);
  Frame();
  ASSERT_EQ(mg::Pool::Find(MonsterBase::kPool), nullptr);
  scene_->Destroy(unit->gameObject);
  Frame();  // the destruction step must not reach for the pool
  EXPECT_FALSE(visual.Alive());  // gone with its unit
  for (mg::GameObject* root : scene_->Roots()) EXPECT_NE(root->name, MonsterBase::kSmokeExplosion);
}

TEST_F(UnitStateTest, FacingTurnsOnePercentPerFrame) {
  ProbeUnit* unit = Add(0, {.pos = {0, 0, 0}, .delay = 100.0f});  // never ready to strike
  // Starting from 0 with a delay of 100 s the counter cannot fill during the test, so the unit
  // stays IDLE and only turns.
  unit->monsterData->SetCurrentCooldownNormalAttack(0);
  Add(1, {.pos = {1, 0, 0}});
  Fight();
  Frame();
  ASSERT_EQ(unit->state(), State::IDLE);
  const mg::Quat look = mg::Quat::LookRotation({1, 0, 0});
  // One blend for each of the two frames. Each covers a hundredth of what is still left, so two
  // frames give slightly less than two hundredths of the whole turn.
  const mg::Quat expected = mg::Quat::Nlerp(mg::Quat::Nlerp(mg::Quat::Identity(), look, 0.01f), look, 0.01f);
  Frame();
  const mg::Quat r = unit->transform().rotation();
  EXPECT_NEAR(r.x, expected.x, 1e-6f);
  EXPECT_NEAR(r.y, expected.y, 1e-6f);
  EXPECT_NEAR(r.w, expected.w, 1e-6f);

  // A target standing on the very spot gives no direction: the rotation stays.
  unit->target()->transform().localPosition = {0, 0, 0};
  // The offset to the target is now zero and has no direction. The rotation must be exactly the
  // old one, so it is compared without tolerance.
  Frame();
  EXPECT_EQ(unit->transform().rotation(), r);
}

}  // namespace
