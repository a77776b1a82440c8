// Targeting: nearest with its ties and fallback, range with the target's
// size, lowest health with its bound, taunts and the radius lists.
#include "unit_fixture.h"

namespace {

class UnitTargetingTest : public UnitFixture {
 protected:
  // The unit at the origin and enemies at the given x, listed in that order.
  std::vector<ProbeUnit*> Enemies(const std::vector<float>& xs) {
    std::vector<ProbeUnit*> out;
    for (float x : xs) out.push_back(Add(1, {.pos = {x, 0, 0}}));
    return out;
  }
};

// The search keeps the closest living enemy strictly nearer than the limit. If there is none it
// falls back to the living enemy latest in the list, and that fallback ignores the exclusions:
// with both enemies at 2 and 3 excluded, index 1 is still returned.
TEST_F(UnitTargetingTest, NearestWithTiesFallbackAndExclusions) {
  struct Case {
    const char* what;
    std::vector<float> xs;  // enemy positions along x, in list order
    std::vector<int> dead;  // indexes at 0 hit points
    std::vector<int> excluded;
    int expected;  // index, -1 for none
  };
  const Case cases[] = {
      {"nearest wins", {5, 2, 8}, {}, {}, 1},
      {"tie: earliest in the list", {3, -3, 3}, {}, {}, 0},
      {"the dead are skipped", {2, 5}, {0}, {}, 1},
      {"none within 20: the living latest in the list", {30, 25, 40}, {}, {}, 2},
      {"fallback skips a dead latest", {30, 25, 40}, {2}, {}, 1},
      {"exactly 20 is not closer than 20", {20, 21}, {}, {}, 1},
      {"excluded ones are passed over", {2, 3, 9}, {}, {0, 1}, 2},
      {"every close one excluded: the fallback", {2, 3}, {}, {0, 1}, 1},
      {"no enemy alive", {2}, {0}, {}, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TearDown();
    SetUp();
    ProbeUnit* unit = Add(0, {.pos = {0, 0, 0}});
    std::vector<ProbeUnit*> enemies = Enemies(c.xs);
    // Done after all are added, so the dead keep their places in the list and the indexes of the
    // case still fit.
    for (int i : c.dead) enemies[static_cast<size_t>(i)]->monsterData->SetCurrentHp(0);
    std::vector<MonsterBase*> others;
    for (int i : c.excluded) others.push_back(enemies[static_cast<size_t>(i)]);
    // Null stands for no exclusions, so cases without any take that path and not one with an empty
    // list.
    MonsterBase* found = unit->FindNearestTarget(20.0f, c.excluded.empty() ? nullptr : &others);
    EXPECT_EQ(found, c.expected < 0 ? nullptr : enemies[static_cast<size_t>(c.expected)]);
  }
}

TEST_F(UnitTargetingTest, DestroyedEnemiesAreNeverChosen) {
  ProbeUnit* unit = Add(0, {.pos = {0, 0, 0}});
  std::vector<ProbeUnit*> enemies = Enemies({1, 4});
  unit->FindTarget();
  ASSERT_EQ(unit->target(), enemies[0]);
  scene_->Destroy(enemies[0]->gameObject);
  // Once the destruction is carried out the stored target reads as null by itself, with no new
  // search, while the team's list still holds the dead entry that the search must skip.
  Frame();
  EXPECT_EQ(unit->target(), nullptr);  // the handle knows
  EXPECT_EQ(unit->FindNearestTarget(20.0f, nullptr), enemies[1]);
}

// Reach is the attack range plus half the target's scale: 1 + 0.5 = 1.5 at scale 1, 1 + 1 = 2 at
// scale 2, and 1.25 at scale 0.5. The limit itself is in range, as the pairs 1.5 and 1.51 show.
TEST_F(UnitTargetingTest, RangeGrowsWithTheTargetsScale) {
  struct Case {
    float scale, distance;
    bool inRange;
  };
  const Case cases[] = {
      {1, 1.5f, true}, {1, 1.51f, false}, {2, 2.0f, true}, {2, 2.01f, false}, {0.5f, 1.25f, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "scale " << c.scale << " at " << c.distance);
    TearDown();
    SetUp();
    ProbeUnit* unit = Add(0, {.pos = {0, 0, 0}, .range = 1.0f});
    ProbeUnit* enemy = Add(1, {.pos = {0, 0, c.distance}, .scale = c.scale});
    EXPECT_EQ(unit->CheckTargetInRange(enemy), c.inRange);
    EXPECT_FALSE(unit->IsTargetInAttackRange());  // no target yet
    unit->SetTarget(enemy);
    EXPECT_EQ(unit->IsTargetInAttackRange(), c.inRange);
    // The distance is returned squared, so at 1.5 it reads 2.25. Compare it with squared limits
    // only.
    EXPECT_FLOAT_EQ(unit->GetDistanceToTarget(), c.distance * c.distance);
  }
}

// The search looks only for health below 10000, so it can end with no choice, and then it leaves
// the present target alone instead of clearing it.
TEST_F(UnitTargetingTest, LowestHealthWithItsBoundAndTaunts) {
  struct Case {
    const char* what;
    std::vector<int32_t> hps;  // enemies in list order
    int tauntBy;               // enemy index taunting the unit, -1 none
    bool tauntSourceDead;
    int expected;  // -1: the target is left as it was
  };
  const Case cases[] = {
      {"lowest wins", {9, 3, 7}, -1, false, 1},
      {"tie: earliest in the list", {5, 3, 3}, -1, false, 1},
      {"10000 or more is never chosen", {10000, 20000}, -1, false, -1},
      {"just under the bound", {10000, 9999}, -1, false, 1},
      {"a living taunter is chosen whatever its health", {1, 500}, 1, false, 1},
      {"a fallen taunter is not", {4, 500, 2}, 1, true, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TearDown();
    SetUp();
    ProbeUnit* unit = Add(0, {.pos = {0, 0, 0}});
    std::vector<ProbeUnit*> enemies;
    for (size_t i = 0; i < c.hps.size(); ++i) {
      enemies.push_back(Add(1, {.pos = {static_cast<float>(i) + 1, 0, 0}}));
      enemies.back()->monsterData->SetCurrentHp(c.hps[i]);
    }
    ProbeUnit* previous = Add(1, {.pos = {50, 0, 0}});
    // Above the bound, so this unit is never the choice itself, and finding it as the target
    // afterwards means nothing was picked.
    previous->monsterData->SetCurrentHp(20000);
    unit->SetTarget(previous);
    if (c.tauntBy >= 0) {
      ProbeUnit* taunter = enemies[static_cast<size_t>(c.tauntBy)];
      // The battle start picks a target of its own and replaces previous. That does no harm, since
      // both taunt cases expect a definite choice.
      Fight();  // effects are carried only in battle
      unit->AddBuff(MakeBuff(unit, BuffType::TAUNT, 10.0f, 0, 1, 0, taunter));
      // Falls after the taunt is on the unit, so the effect is still carried but its source is
      // dead. The search then goes by health: of 4, 500 and 2 it takes index 2.
      if (c.tauntSourceDead) taunter->monsterData->SetCurrentHp(0);
    }
    unit->FindLowestHpTarget();
    EXPECT_EQ(unit->target(), c.expected < 0 ? previous : enemies[static_cast<size_t>(c.expected)]);
  }
}

TEST_F(UnitTargetingTest, RadiusListsCountTheBoundaryInListOrder) {
  ProbeUnit* unit = Add(0, {.pos = {0, 0, 0}});
  ProbeUnit* ally = Add(0, {.pos = {0, 0, 2}});
  ProbeUnit* farAlly = Add(0, {.pos = {0, 0, 2.01f}});
  std::vector<ProbeUnit*> enemies = Enemies({2, -1, 3, 0.5f});
  enemies[3]->monsterData->SetCurrentHp(0);
  // Of the enemies at 2, -1, 3 and 0.5 the first lies on the boundary and counts, the third is too
  // far and the last is dead. The result keeps list order and is not sorted by distance.
  EXPECT_EQ(unit->GetListMonsterInRadius({0, 0, 0}, 2.0f), (std::vector<MonsterBase*>{enemies[0], enemies[1]}));
  // With radius 0 only a unit exactly on the centre is found, which the inclusive comparison
  // allows.
  EXPECT_EQ(unit->GetListMonsterInRadius({3, 0, 0}, 0.0f), (std::vector<MonsterBase*>{enemies[2]}));
  // The asking unit is part of its own ally list. The ally at 2 is on the boundary and counts, the
  // one at 2.01 does not.
  EXPECT_EQ(unit->GetListAllyInRadius({0, 0, 0}, 2.0f), (std::vector<MonsterBase*>{unit, ally}));
  (void)farAlly;
}

}  // namespace
