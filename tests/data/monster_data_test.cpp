/*
 * Builds MonsterData from a hand-made MonsterScriptable record and checks the stats it derives,
 * then the two counters that decide when an attack or skill is ready. A table covers health,
 * damage and defence by type, star count and bonus. The remaining tests set the counters directly,
 * so no time has to pass, and where a skill bar would listen they collect the reported fractions
 * in a vector.
 */
#include <gtest/gtest.h>

#include <vector>

#include "data/MonsterData.h"
#include "data/MonsterScriptable.h"

namespace {

// The fields hold distinct, non-default values where they can, so a mix-up between two of them
// shows. Only type and stars vary, since the stat table depends on them.
MonsterScriptable Form(int32_t type, int32_t stars) {
  MonsterScriptable c;
  c.id = 7;
  c.type = type;
  c.starNumber = stars;
  c.name = "Test Form";
  c.def = 10;
  c.attackSpeed = 1.25f;
  c.delayAttackTime = 2;
  c.movementSpeed = 3;
  c.attackRange = 4.5f;
  c.autoAttackTime = 0.8f;
  c.skillInfo.castTime = 1.5f;
  c.skillInfo.skillRange = 2.5f;
  c.skillInfo.skillDamage = 1.75f;
  c.skillInfo.cooldown = 4;
  c.skillInfo.isNonTarget = true;
  c.skillInfo.buff = BuffData(3, BuffType::BURNING, 0.5f, 0.2f);
  return c;
}

// The multis are fractions added to the base, so 0 leaves it alone and a negative one weakens: def
// 10 with 0.2 gives 12, and with -0.3 gives 7.
struct StatCase {
  int32_t type;
  int32_t stars;
  float hpMulti, defMulti, damageMulti;
  int32_t health, damage;
  float def;  // of a record with def 10
};

// Type 1 is the sturdy line; any other type the damage line. The bonus is
// rounded on its own, then the sum again, halves to even.
const StatCase kStats[] = {
    {1, 1, 0, 0, 0, 22, 3, 10},     {1, 2, 0, 0, 0, 44, 6, 10},
    {1, 3, 0, 0, 0, 88, 13, 10},    {1, 4, 0, 0, 0, 176, 25, 10},
    {1, 5, 0, 0, 0, 352, 50, 10},   {0, 1, 0, 0, 0, 9, 4, 10},
    {0, 2, 0, 0, 0, 18, 8, 10},     {0, 3, 0, 0, 0, 35, 17, 10},
    {0, 4, 0, 0, 0, 70, 34, 10},    {0, 5, 0, 0, 0, 141, 67, 10},
    {2, 3, 0, 0, 0, 35, 17, 10},  // an unknown type takes the damage line
    {0, 3, -0.3f, -0.3f, -0.3f, 24, 12, 7},
    {1, 1, 0.75f, 0, 0, 38, 3, 10},  // bonus 16.5 rounds to 16
    {1, 1, 0, 0.2f, 0, 22, 3, 12},
};

TEST(MonsterData, DerivedStats) {
  for (const StatCase& s : kStats) {
    // The rows share the checks below, so the trace is what tells which row failed.
    SCOPED_TRACE("type " + std::to_string(s.type) + ", " + std::to_string(s.stars) + " stars, multis " +
                 std::to_string(s.hpMulti) + "/" + std::to_string(s.defMulti) + "/" +
                 std::to_string(s.damageMulti));
    MonsterData d(Form(s.type, s.stars), s.hpMulti, s.defMulti, s.damageMulti);
    EXPECT_EQ(d.baseHP, s.health);
    // A new monster starts with its current values equal to the base ones.
    EXPECT_EQ(d.CurrentHp(), s.health);
    EXPECT_EQ(d.baseDMG, s.damage);
    EXPECT_EQ(d.CurrentDamage(), s.damage);
    EXPECT_FLOAT_EQ(d.baseDef, s.def);
    EXPECT_FLOAT_EQ(d.CurrentDef(), s.def);
  }
}

TEST(MonsterData, CopiesTheRecordAndStartsReadyToAttack) {
  const MonsterScriptable c = Form(0, 2);
  MonsterData d(c, 0, 0, 0);
  EXPECT_EQ(d.id, 7);
  EXPECT_EQ(d.star, 2);
  EXPECT_EQ(d.name, "Test Form");
  // The interval is the record's delay times (2 - attack speed): 2 * 0.75 = 1.5. An attack speed
  // of 2 would make it 0, which the content loader refuses.
  EXPECT_FLOAT_EQ(d.delayAttackTime, 2 * (2 - 1.25f));
  EXPECT_FLOAT_EQ(d.baseAttackDelay, 2);
  EXPECT_FLOAT_EQ(d.CurrentAttackDelay(), 2);
  EXPECT_FLOAT_EQ(d.CurrentAS(), 1.25f);
  EXPECT_FLOAT_EQ(d.CurrentMS(), 3);
  EXPECT_FLOAT_EQ(d.AttackRange(), 4.5f);
  EXPECT_FLOAT_EQ(d.SkillRange(), 2.5f);
  EXPECT_FLOAT_EQ(d.SkillDamage(), 1.75f);
  EXPECT_FLOAT_EQ(d.skillCastingTime, 1.5f);
  EXPECT_TRUE(d.IsNonTargetSkill());
  // The first auto attack is ready at once; the skill charges from 0.
  EXPECT_TRUE(d.CanAutoAttack());
  EXPECT_FLOAT_EQ(d.CurrentCooldownNormalAttack(), d.delayAttackTime);
  EXPECT_EQ(d.CurrentCooldown(), 0);
  EXPECT_FALSE(d.CanUseSkill());
  // The status effect is a copy of its own, not the record's.
  ASSERT_TRUE(d.buffData);
  EXPECT_EQ(d.buffData->type, BuffType::BURNING);
  EXPECT_FLOAT_EQ(d.buffData->aliveTime, 3);
  EXPECT_FLOAT_EQ(d.buffData->intervalTime, 0.5f);
  EXPECT_FLOAT_EQ(d.buffData->amount, 0.2f);
  MonsterData other(c, 0, 0, 0);
  // Compares the pointers, not the contents. Two monsters made from one record must not share an
  // effect object.
  EXPECT_NE(d.buffData, other.buffData);
}

TEST(MonsterData, SkillChargeReadiesTheSkillAndReportsItsFraction) {
  MonsterData d(Form(1, 1), 0, 0, 0);
  std::vector<float> seen;
  // This value must not appear in the list checked at the end, which holds only the two later
  // calls.
  d.SetCurrentCooldown(1);  // no event attached yet: nothing to raise
  d.OnChangeCooldownEvent = std::make_shared<mg::MyFloatEvent>();
  d.OnChangeCooldownEvent->AddListener(nullptr, "bar", [&](float f) { seen.push_back(f); });
  d.SetCurrentCooldown(3);
  EXPECT_FALSE(d.CanUseSkill());
  d.SetCurrentCooldown(4);
  EXPECT_TRUE(d.CanUseSkill());
  // The fraction is charge over cooldown: 3 / 4 = 0.75, then 4 / 4 = 1. Reaching the cooldown
  // exactly is enough to be ready.
  EXPECT_EQ(seen, (std::vector<float>{0.75f, 1.0f}));
}

TEST(MonsterData, FormWithoutSkillNeverCasts) {
  MonsterScriptable c = Form(0, 1);
  // A cooldown of 0 marks a form without a skill. It would also be the divisor of the fraction, so
  // it needs its own path.
  c.skillInfo.cooldown = 0;
  MonsterData d(c, 0, 0, 0);
  std::vector<float> seen;
  d.OnChangeCooldownEvent = std::make_shared<mg::MyFloatEvent>();
  d.OnChangeCooldownEvent->AddListener(nullptr, "bar", [&](float f) { seen.push_back(f); });
  d.SetCurrentCooldown(1e6f);
  EXPECT_FALSE(d.CanUseSkill());
  EXPECT_EQ(seen, (std::vector<float>{0.0f}));  // the bar stays empty
}

TEST(MonsterData, AutoAttackWaitsForItsInterval) {
  MonsterData d(Form(0, 1), 0, 0, 0);
  d.SetCurrentCooldownNormalAttack(0);
  EXPECT_FALSE(d.CanAutoAttack());
  // Exactly the interval counts as ready, so the comparison includes its end.
  d.SetCurrentCooldownNormalAttack(d.delayAttackTime);
  EXPECT_TRUE(d.CanAutoAttack());
}

}  // namespace
