// Hits, heals, the coin reward and status effects.
#include <cmath>
#include <functional>
#include <limits>

#include "platform/Tween.h"
#include "unit_fixture.h"

namespace {

using State = MonsterBase::MonsterState;
// The ceiling for coins: sums and rewards that would pass it stop here instead of wrapping round
// to a negative balance.
constexpr int64_t kMaxCoins = std::numeric_limits<int64_t>::max();
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

class DamageTest : public UnitFixture {
 protected:
  int64_t Coins() const { return PlayerManager::Instance->Coin(); }
};

TEST_F(DamageTest, HitsTakeTruncatedHealthAndPayForEnemies) {
  struct Case {
    const char* what;
    float amount;
    int32_t team;
    int32_t stars;
    bool boss;
    int32_t levelProgress;
    int64_t coinsBefore;
    int32_t hpAfter;  // from 100
    int64_t coinsAfter;
    bool punched;
  };
  // The coin is decided by the amount before truncation: 0.5 takes no health yet pays, while 0 and
  // NaN pay nothing. In the 1e12 row the amount is held at 2147483647 before it is subtracted, so
  // the health ends at -2147483547 without overflow.
  const Case cases[] = {
      {"7.9 takes 7", 7.9f, 1, 1, false, 0, 0, 93, 1, true},
      {"0.5 takes nothing, still shakes and pays", 0.5f, 1, 1, false, 0, 0, 100, 1, true},
      {"a hit of 0 pays nothing", 0.0f, 1, 1, false, 0, 0, 100, 0, true},
      {"the player's units pay nothing", 5.0f, 0, 1, false, 3, 0, 95, 0, true},
      {"a boss shows no punch", 5.0f, 1, 1, true, 0, 0, 95, 1, false},
      {"star 2 at level 3 pays 24", 1.0f, 1, 2, false, 3, 10, 99, 34, true},
      {"level 70 saturates", 1.0f, 1, 2, false, 70, 0, 99, kMaxCoins, true},
      {"level 200 (an infinite reward) saturates", 1.0f, 1, 2, false, 200, 0, 99, kMaxCoins, true},
      {"near the maximum the sum holds", 1.0f, 1, 2, false, 3, kMaxCoins - 5, 99, kMaxCoins, true},
      {"1e12 holds at the 32-bit limit", 1e12f, 1, 1, false, 0, 0, 100 - 2147483647, 1, true},
      {"NaN takes nothing and pays nothing", kNaN, 1, 1, false, 0, 0, 100, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each row gets a new battle by running the fixture's own steps by hand. Tearing down first
    // keeps the pairs balanced with the calls the test framework makes around the body.
    TearDown();
    SetUp();
    ProbeUnit* unit = Add(c.team, {.pos = {0, 0, 0}, .boss = c.boss, .stars = c.stars});
    // 1 - team puts the second unit on the opposing side, whichever side the row tests.
    Add(1 - c.team, {.pos = {30, 0, 0}});
    unit->monsterData->SetCurrentHp(100);
    // The reward depends on the level reached and the unit's stars, so both are in place before
    // the hit.
    PlayerManager::Instance->playerData.levelProgress = c.levelProgress;
    PlayerManager::Instance->SetCoin(c.coinsBefore, CoinReason::DEVELOPER);
    Fight();
    unit->Damage(c.amount, nullptr, false);
    EXPECT_EQ(unit->monsterData->CurrentHp(), c.hpAfter);
    EXPECT_EQ(Coins(), c.coinsAfter);
    // The punch is a tween registered under the unit's handle, so asking for that handle tells
    // whether one was started.
    EXPECT_EQ(mg::DOTween::IsTweening(unit->gameObject->handle()), c.punched);
  }
}

TEST_F(DamageTest, HitsAndHealsAreIgnoredOnTheDeadAndOutsideBattle) {
  ProbeUnit* unit = Add(1, {.pos = {0, 0, 0}});
  unit->monsterData->SetCurrentHp(5);
  unit->Damage(3, nullptr, false);  // before the fight
  unit->Heal(3);
  EXPECT_EQ(unit->monsterData->CurrentHp(), 5);
  Fight();
  // Takes exactly the 5 left, so the unit is dead at 0 and not below.
  unit->Damage(5, nullptr, false);
  EXPECT_EQ(unit->monsterData->CurrentHp(), 0);
  // Read after the killing blow, so its own coin is not mistaken for pay from the later hit.
  const int64_t coins = Coins();
  unit->Damage(5, nullptr, false);
  unit->Heal(5);
  EXPECT_EQ(unit->monsterData->CurrentHp(), 0);
  EXPECT_EQ(Coins(), coins);
}

TEST_F(DamageTest, HealsStopAtFullHealthAndShowTheirEffect) {
  struct Case {
    int32_t hp;
    float amount;
    int32_t expected;  // base health is 9
  };
  // 3.9 is cut to 3, so 2 becomes 5; 7 + 5 = 12 is held at 9. NaN adds nothing.
  const Case cases[] = {{2, 3.9f, 5}, {7, 5, 9}, {9, 1, 9}, {2, kNaN, 2}, {2, 1e12f, 9}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.hp << " + " << c.amount);
    TearDown();
    SetUp();
    ProbeUnit* unit = Add(0, {.pos = {0, 0, 0}});
    // The table's expected values rest on this maximum.
    ASSERT_EQ(unit->monsterData->baseHP, 9);
    unit->monsterData->SetCurrentHp(c.hp);
    Fight();
    unit->Heal(c.amount);
    EXPECT_EQ(unit->monsterData->CurrentHp(), c.expected);
    // The effect appears in every row, even where the heal changed nothing.
    EXPECT_EQ(pool_->CountsOf(MonsterBase::kHealFx).active, 1);
  }
}

TEST_F(DamageTest, ReflectionReturnsTrueDamageToAnExistingSource) {
  struct Case {
    const char* what;
    bool withSource, trueDamage;
    int32_t attackerHpAfter;  // from 100
  };
  const Case cases[] = {
      {"half of 10 comes back", true, false, 95},
      {"a hit with no source reflects nothing", false, false, 100},
      {"true damage is not reflected", true, true, 100},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TearDown();
    SetUp();
    ProbeUnit* unit = Add(1, {.pos = {0, 0, 0}});
    ProbeUnit* attacker = Add(0, {.pos = {1, 0, 0}});
    for (MonsterBase* u : {static_cast<MonsterBase*>(unit), static_cast<MonsterBase*>(attacker)})
      u->monsterData->SetCurrentHp(100);
    // The attacker counters too: a reflection must not bounce back.
    Fight();
    unit->AddBuff(MakeBuff(unit, BuffType::DAMAGE_COUNTER, 10.0f, 0.5f));
    attacker->AddBuff(MakeBuff(attacker, BuffType::DAMAGE_COUNTER, 10.0f, 0.5f));
    // The counter of 0.5 sends back 5 of the 10, leaving the attacker at 95. The reflected hit
    // counts as true damage, and that is what ends the exchange.
    unit->Damage(10, c.withSource ? attacker : nullptr, c.trueDamage);
    // If the reflection bounced, the attacker's own counter would return half of 5, cut to 2, and
    // this would read 88.
    EXPECT_EQ(unit->monsterData->CurrentHp(), 90);
    EXPECT_EQ(attacker->monsterData->CurrentHp(), c.attackerHpAfter);
  }
}

TEST_F(DamageTest, HitEffectAndModelFade) {
  ProbeUnit* unit = Add(0, {.pos = {0, 0, 0}});
  // The effect is looked for among the scene's roots below, because it stands on its own and does
  // not move with the unit.
  unit->CreateGeneralHitFx({1, 2, 3}, 0.4f);
  ASSERT_EQ(pool_->CountsOf(MonsterBase::kGeneralHitFx).active, 1);
  for (mg::GameObject* root : scene_->Roots())
    if (root->name == MonsterBase::kGeneralHitFx) {
      EXPECT_EQ(root->transform().position(), mg::Vec3(1, 2, 3));
      EXPECT_EQ(root->transform().localScale, mg::Vec3::One() * 0.4f);
    }

  // Every renderer of the model, an inactive one too, on its own material.
  std::vector<mg::Renderer*> renderers;
  unit->gameObject->GetComponentsInChildren<mg::Renderer>(renderers, true);
  // Guards the loops below, which would pass without checking anything if the list were empty.
  ASSERT_EQ(renderers.size(), 2u);
  // Without the tween flag the opacity changes in the call itself; the second call below spreads
  // the change over half a second.
  unit->AdjustAlphaOfMesh(0.25f, false, 0);
  for (mg::Renderer* r : renderers) EXPECT_FLOAT_EQ(r->GetFloat(mg::Renderer::kOpacity), 0.25f);
  unit->AdjustAlphaOfMesh(1.0f, true, 0.5f);
  Frame();
  for (mg::Renderer* r : renderers) EXPECT_LT(r->GetFloat(mg::Renderer::kOpacity), 1.0f);
  Run(0.5f);
  for (mg::Renderer* r : renderers) EXPECT_FLOAT_EQ(r->GetFloat(mg::Renderer::kOpacity), 1.0f);
}

TEST_F(DamageTest, AttackSpeedIsFlooredSoThePacingStaysFinite) {
  struct Case {
    float speed, expected;
  };
  // Pacing divides by the speed, so 0 would give an endless delay and a negative speed a delay
  // below zero. At the floor of 0.05 the attack delay is 1 / 0.05 = 20 s and the strike point 0.5
  // / 0.05 = 10 s. NaN takes the floor too.
  const Case cases[] = {{1.5f, 1.5f}, {0.05f, 0.05f}, {0.01f, 0.05f}, {0, 0.05f}, {-2, 0.05f}, {kNaN, 0.05f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "speed " << c.speed);
    TearDown();
    SetUp();
    ProbeUnit* unit = Add(0, {.pos = {0, 0, 0}, .delay = 1.0f, .autoAttack = 0.5f});
    unit->SetAttackSpeed(c.speed);
    EXPECT_EQ(unit->monsterData->CurrentAS(), c.expected);
    EXPECT_FLOAT_EQ(unit->monsterData->delayAttackTime, 1.0f / c.expected);
    EXPECT_FLOAT_EQ(unit->autoAttackTime(), 0.5f / c.expected);
    // The animation gets the floored speed as well, so it keeps step with the timers.
    EXPECT_FLOAT_EQ(unit->animator()->GetFloat("AttackSpeed"), c.expected);
  }
}

// The effect cases share a unit (team 1, 9 hit points, speed 1, next to an
// enemy) in a running battle; each row acts and checks.
struct EffectCase {
  const char* what;
  bool boss;
  // The rows are built before any unit exists, so each takes its unit as an argument and reads the
  // enemies through the fixture when it runs.
  std::function<void(ProbeUnit&)> run;
};

class EffectTest : public DamageTest {
 protected:
  void Apply(ProbeUnit& u, BuffType type, float time, float amount = 0, float interval = 1, float optional = 0,
             MonsterBase* source = nullptr) {
    u.AddBuff(MakeBuff(&u, type, time, amount, interval, optional, source));
  }
  // Visuals are pooled under the effect's number followed by a fixed suffix, so the counts show
  // how many are in use and how many wait.
  mg::Pool::Counts Visual(BuffType t) { return pool_->CountsOf(std::to_string(static_cast<int>(t)) + "_BuffFx"); }
  // Set anew for each row, since rebuilding the fixture leaves the old pointers dangling.
  ProbeUnit* enemyNear = nullptr;
  ProbeUnit* enemyFar = nullptr;
};

TEST_F(EffectTest, StatusEffects) {
  using T = BuffType;
  const EffectCase cases[] = {
      {"a boss is never stunned: the stun is not even started", true,
       [this](ProbeUnit& u) {
         // Built step by step so the test holds an effect that is initialised but not started; a
         // remaining time of 0 afterwards shows that adding it was refused outright.
         auto stun = std::make_shared<Buff>();
         stun->Init(std::make_shared<BuffData>(3.0f, T::STUN, 1.0f, 0.0f), &u, 0, nullptr);
         u.AddBuff(stun);
         EXPECT_NE(u.state(), State::DISABLE);
         EXPECT_TRUE(u.buffs().empty());
         EXPECT_EQ(stun->GetBuffTime(), 0.0f);
       }},
      {"a boss freezes", true,
       [this](ProbeUnit& u) {
         Apply(u, T::FREEZE, 1.0f);
         EXPECT_EQ(u.state(), State::DISABLE);
         EXPECT_EQ(Visual(T::FREEZE), (mg::Pool::Counts{1, 0}));
         mg::GameObject* visual = u.buffObject(T::FREEZE);
         ASSERT_NE(visual, nullptr);
         EXPECT_EQ(visual->transform().parent(), &u.transform());  // moves with the unit
         EXPECT_FLOAT_EQ(visual->transform().position().y, kHeadHeight + 1.0f);
         Run(1.0f);
         EXPECT_EQ(u.state(), State::IDLE);
         EXPECT_EQ(Visual(T::FREEZE), (mg::Pool::Counts{0, 1}));
         // The frame on which the freeze ends only brings the unit back to idle; attacking takes
         // one more.
         Frame();
         EXPECT_EQ(u.state(), State::ATTACKING);  // its counter ran on while frozen
       }},
      {"a second stun restarts the first at its own, shorter, duration", false,
       [this](ProbeUnit& u) {
         Apply(u, T::STUN, 5.0f);
         Run(1.0f);
         auto second = MakeBuff(&u, T::STUN, 2.0f);
         u.AddBuff(second);
         ASSERT_EQ(u.buffs().size(), 1u);
         // 4 s were left of the first, and the second's 2 s replace them: the time is neither
         // added nor kept at the longer value.
         EXPECT_FLOAT_EQ(u.buffs()[0]->GetBuffTime(), 2.0f);
         EXPECT_FLOAT_EQ(second->GetBuffTime(), 2.0f);  // started, though not listed
         Run(2.0f);
         EXPECT_TRUE(u.buffs().empty());
         EXPECT_NE(u.state(), State::DISABLE);
       }},
      {"a second taunt is not listed but still retargets", false,
       [this](ProbeUnit& u) {
         Apply(u, T::TAUNT, 5.0f, 0, 1, 0, enemyFar);
         EXPECT_EQ(u.target(), enemyNear);  // a taunt picks the nearest again
         // Moved to the far enemy by hand so that the second taunt has something visible to
         // change.
         u.SetTarget(enemyFar);
         Apply(u, T::TAUNT, 5.0f);
         EXPECT_EQ(Types(&u), (std::vector<T>{T::TAUNT}));
         EXPECT_EQ(u.target(), enemyNear);
         // Poison follows the same rule as the taunt: two are added and one is listed.
         Apply(u, T::POISON, 5.0f);
         Apply(u, T::POISON, 5.0f);
         EXPECT_EQ(Types(&u), (std::vector<T>{T::TAUNT, T::POISON}));
       }},
      {"two burns both tick and share one visual until the last ends", false,
       [this](ProbeUnit& u) {
         u.monsterData->SetCurrentHp(100);
         Apply(u, T::BURNING, 1.0f, 0.5f, 0.5f, 4.0f);  // 2 true damage every 0.5 s
         Apply(u, T::BURNING, 2.0f, 0.5f, 0.5f, 2.0f);  // 1 every 0.5 s
         EXPECT_EQ(Visual(T::BURNING), (mg::Pool::Counts{1, 0}));
         mg::GameObject* visual = u.buffObject(T::BURNING);
         ASSERT_NE(visual, nullptr);
         EXPECT_FLOAT_EQ(visual->transform().position().y, 0.0f);  // on the ground
         // Two ticks for each burn. The first ends on this same moment, so its last tick must be
         // counted before it is removed.
         Run(1.0f);
         EXPECT_EQ(u.monsterData->CurrentHp(), 100 - 2 * 2 - 2 * 1);
         // The longer burn still needs the shared visual, so the end of the first must not return
         // it to the pool.
         EXPECT_EQ(u.buffs().size(), 1u);
         EXPECT_EQ(Visual(T::BURNING), (mg::Pool::Counts{1, 0}));
         Run(1.0f);
         EXPECT_EQ(u.monsterData->CurrentHp(), 100 - 4 - 4);
         EXPECT_TRUE(u.buffs().empty());
         EXPECT_EQ(Visual(T::BURNING), (mg::Pool::Counts{0, 1}));
       }},
      {"attack and movement speed go back to exactly the base", false,
       [this](ProbeUnit& u) {
         MonsterData& d = *u.monsterData;
         // The order of adding matters. 0.3 counts; 0.1 is weaker than what is there and adds
         // nothing; 0.7 is stronger and is added on top, giving 1 + 0.3 + 0.7 = 2.
         auto as1 = MakeBuff(&u, T::AS, 10.0f, 0.3f);
         auto weak = MakeBuff(&u, T::AS, 10.0f, 0.1f);
         auto as2 = MakeBuff(&u, T::AS, 10.0f, 0.7f);
         auto ms1 = MakeBuff(&u, T::MS, 10.0f, 0.5f);
         u.AddBuff(as1);
         u.AddBuff(weak);  // weaker: listed at the front, adds nothing
         u.AddBuff(as2);
         u.AddBuff(ms1);
         EXPECT_EQ(u.buffs().front(), weak);
         EXPECT_FLOAT_EQ(d.CurrentAS(), 1.0f + 0.3f + 0.7f);
         EXPECT_FLOAT_EQ(d.CurrentMS(), 1.5f);
         EXPECT_FLOAT_EQ(u.agent()->speed, 1.5f);
         EXPECT_FLOAT_EQ(u.animator()->GetFloat("AttackSpeed"), 2.0f);
         // Takes off only its own share, 2 - 0.3 = 1.7, and the attack timers are worked out again
         // from the new speed.
         u.RemoveBuff(as1.get());
         EXPECT_FLOAT_EQ(d.CurrentAS(), 1.7f);
         EXPECT_FLOAT_EQ(d.delayAttackTime, 1.0f / 1.7f);
         EXPECT_FLOAT_EQ(u.autoAttackTime(), 0.5f / 1.7f);
         u.RemoveBuff(as2.get());
         // Compared exactly: adding and subtracting these fractions can leave a tiny remainder,
         // which would build up over a long battle.
         EXPECT_EQ(d.CurrentAS(), d.baseAS);  // the weak one never added its share
         EXPECT_EQ(d.delayAttackTime, d.CurrentAttackDelay() / d.baseAS);
         // Its share was never added, so removing it must not take 0.1 off the base.
         u.RemoveBuff(weak.get());
         u.RemoveBuff(ms1.get());
         EXPECT_EQ(d.CurrentAS(), d.baseAS);
         EXPECT_EQ(d.CurrentMS(), d.baseMS);
         EXPECT_EQ(u.agent()->speed, d.baseMS);
       }},
      {"stunned and frozen: free when the first ends", false,
       [this](ProbeUnit& u) {
         Apply(u, T::STUN, 1.0f);
         Apply(u, T::FREEZE, 3.0f);
         Run(1.0f);
         // The end of either effect frees the unit, although the freeze stays listed and keeps its
         // visual.
         EXPECT_NE(u.state(), State::DISABLE);
         EXPECT_EQ(Types(&u), (std::vector<T>{T::FREEZE}));
         EXPECT_EQ(Visual(T::STUN), (mg::Pool::Counts{0, 1}));
         EXPECT_EQ(Visual(T::FREEZE), (mg::Pool::Counts{1, 0}));
       }},
      {"defence stacks with one visual", false,
       [this](ProbeUnit& u) {
         u.monsterData->baseDef = 10;
         u.monsterData->SetCurrentDef(10);
         auto d1 = MakeBuff(&u, T::DEF, 10.0f, 0.5f);
         auto d2 = MakeBuff(&u, T::DEF, 10.0f, 0.2f);
         u.AddBuff(d1);
         u.AddBuff(d2);
         // Each share is taken from the base of 10: 10 + 5 + 2 = 17. Compounding would give 15 *
         // 1.2 = 18.
         EXPECT_FLOAT_EQ(u.monsterData->CurrentDef(), 17.0f);
         EXPECT_EQ(Visual(T::DEF), (mg::Pool::Counts{1, 0}));
         u.RemoveBuff(d1.get());
         EXPECT_FLOAT_EQ(u.monsterData->CurrentDef(), 12.0f);
         EXPECT_EQ(Visual(T::DEF), (mg::Pool::Counts{1, 0}));
         u.RemoveBuff(d2.get());
         EXPECT_FLOAT_EQ(u.monsterData->CurrentDef(), 10.0f);
         EXPECT_EQ(Visual(T::DEF), (mg::Pool::Counts{0, 1}));
       }},
      {"clearing the bad ones keeps the rest", false,
       [this](ProbeUnit& u) {
         for (T type : {T::SILENCE, T::STUN, T::AS, T::POISON, T::DAMAGE_COUNTER, T::BURNING, T::TAUNT, T::FREEZE})
           Apply(u, type, 10.0f, 0.2f);
         u.ClearAllBadEffect();
         // Five of the eight go. Silence is not among the ones cleared, and the survivors keep
         // their order.
         EXPECT_EQ(Types(&u), (std::vector<T>{T::SILENCE, T::AS, T::DAMAGE_COUNTER}));
         EXPECT_NE(u.state(), State::DISABLE);
         u.ClearAllBuff();
         EXPECT_TRUE(u.buffs().empty());
         // Clearing everything also undoes what the effects had changed, not just the list.
         EXPECT_EQ(u.monsterData->CurrentAS(), u.monsterData->baseAS);
       }},
      {"effects wait while the battle is not running", false,
       [this](ProbeUnit& u) {
         Apply(u, T::STUN, 1.0f);
         battle_->isPlaying = false;
         // Twice the stun's length, so a timer that ran on would have ended it.
         Run(2.0f);
         EXPECT_FLOAT_EQ(u.buffs().at(0)->GetBuffTime(), 1.0f);
       }},
  };
  for (const EffectCase& c : cases) {
    SCOPED_TRACE(c.what);
    TearDown();
    SetUp();
    ProbeUnit* unit = Add(1, {.pos = {0, 0, 0}, .ms = 1.0f, .boss = c.boss});
    enemyNear = Add(0, {.pos = {1, 0, 0}});
    enemyFar = Add(0, {.pos = {6, 0, 0}});
    for (MonsterBase* u : {static_cast<MonsterBase*>(enemyNear), static_cast<MonsterBase*>(enemyFar)}) {
      u->monsterData->SetCurrentHp(1000);
      u->monsterData->SetCurrentDamage(0);  // their strikes leave the unit's health to the effects
    }
    Fight();
    // One frame of battle before the row acts, so effects land on a unit that is already fighting.
    Frame();
    c.run(*unit);
  }
}

}  // namespace
