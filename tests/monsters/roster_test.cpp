// The roster: each kind's shots, strikes, casts and blinks on chosen forms,
// points and facings, with the scripted generator where a cast draws.
#include <gtest/gtest.h>

#include <cmath>

#include "battle/Buff.h"
#include "battle/BurningBuff.h"
#include "board/MapGridManager.h"
#include "board/TileGrid.h"
#include "monsters/ArcherRi.h"
#include "monsters/CentaurBoss.h"
#include "monsters/Cyclops.h"
#include "monsters/DarkElf.h"
#include "monsters/DragonBoss.h"
#include "monsters/ElectroWizard.h"
#include "monsters/FallenAngel.h"
#include "monsters/KnightGBoss.h"
#include "monsters/MonstersFixture.h"
#include "monsters/PriestRO.h"
#include "monsters/WizardGin.h"
#include "platform/Animator.h"
#include "platform/Renderer.h"

namespace {

// Form ids as the content numbers them. A test that adds a unit by class must pass the id of a
// form of that class. The warrior serves as the plain target, and the knight also as the boss that
// a stomp must not stun.
constexpr int32_t kArcher = 1, kPriest = 3, kAngel = 4, kElectro = 5, kFireWizard = 6;
constexpr int32_t kWarrior = 16, kCyclops = 21, kDarkElf = 22;
constexpr int32_t kKnight = 30, kCentaur = 31, kDragon = 32;

// Tests here call the release methods by hand instead of waiting for a clip to fire them, then
// step frames until the shot lands. Face and At share one angle convention, so a unit at the
// origin turned to some angle looks straight at the point At gives for that angle.
class RosterTest : public MonstersFixture {
 protected:
  // Turns the unit to face `degrees` about up, 0 being +z.
  static void Face(MonsterBase* unit, float degrees) {
    unit->transform().SetRotation(mg::Quat::AngleAxis(degrees, mg::Vec3::Up()));
  }
  // A point `distance` away from the origin, `degrees` about up from +z.
  static mg::Vec3 At(float degrees, float distance) {
    // Sine goes to x and cosine to z because 0 degrees is +z: At(90, 2) is (2, 0, 0) and At(180,
    // 2) is (0, 0, -2), up to rounding.
    const float r = degrees * mg::kPi / 180.0f;
    return {std::sin(r) * distance, 0, std::cos(r) * distance};
  }
  static float Opacity(const MonsterBase* unit) {
    std::vector<mg::Renderer*> renderers;
    unit->gameObject->GetComponentsInChildren<mg::Renderer>(renderers);
    // Reads the first renderer only. A unit without one gives -1, which also counts as below 1, so
    // a check for a hidden unit needs a later check for exactly 1.
    return renderers.empty() ? -1.0f : renderers.front()->GetFloat(mg::Renderer::kOpacity);
  }
  // Counts the pool's objects for a name whether out or returned, so an effect that has already
  // finished still shows. A returned object that is spawned again is not counted twice.
  int Total(const std::string& name) const {
    const mg::Pool::Counts c = Counts(name);
    return c.active + c.free;
  }
  // Ends at once when nothing is active, so the shot must be released first. Running out of time
  // is not a failure here; the checks that follow have to notice it.
  void RunUntilNone(const std::string& name, float maxSeconds = 5.0f) {
    for (int i = 0; i < static_cast<int>(maxSeconds / kStep) && Counts(name).active > 0; ++i) Frame();
  }
  // Fight comes before any unit's StartBattle. Units left out of the list do not get StartBattle
  // from here, which keeps targets passive, and an empty list only begins the fight.
  void Start(std::initializer_list<MonsterBase*> units) {
    Fight();
    for (MonsterBase* u : units) u->StartBattle();
  }
  int32_t Damage(const MonsterBase* unit) const { return unit->monsterData->CurrentDamage(); }
};

// ---- Flights ----

TEST_F(RosterTest, AnArcherArrowHitsItsTargetWhereItLands) {
  auto* archer = Add<ArcherRi>(kArcher, 0, {0, 0, 0});
  MonsterBase* enemy = Add(kWarrior, 1, {0, 0, 5});
  Start({archer});
  const int32_t hp = Hp(enemy);
  archer->AutoAttackRelease();
  EXPECT_EQ(Counts(ArcherRi::kArrow).active, 1);
  RunUntilNone(ArcherRi::kArrow);
  EXPECT_EQ(Hp(enemy), hp - Damage(archer));
  // Counts are active first, then free: the one arrow made is back in the pool.
  EXPECT_EQ(Counts(ArcherRi::kArrow), (mg::Pool::Counts{0, 1}));
  EXPECT_EQ(Total(ArcherRi::kHitFx), 1);
}

struct PriestCase {
  const char* name;
  float sidestep;  // how far the target moves while the bolt flies
  bool hits;
};

class PriestBolt : public RosterTest, public ::testing::WithParamInterface<PriestCase> {};

TEST_P(PriestBolt, HitsAStillTargetAndMissesOneThatSteppedAsideShowingItsHitEitherWay) {
  auto* priest = Add<PriestRO>(kPriest, 0, {0, 0, 0});
  MonsterBase* enemy = Add(kWarrior, 1, {0, 0, 4});
  Start({priest});
  const int32_t hp = Hp(enemy);
  priest->AutoAttackRelease();
  // Moved after the release and before the next frame, so the bolt is already on its way when the
  // target leaves its line.
  enemy->transform().SetPosition({GetParam().sidestep, 0, 4});
  RunUntilNone(PriestRO::kBolt);
  EXPECT_EQ(Hp(enemy), GetParam().hits ? hp - Damage(priest) : hp);
  // Checked for both cases: a miss still shows the effect.
  EXPECT_EQ(Total(PriestRO::kHitFx), 1);
}

INSTANTIATE_TEST_SUITE_P(Cases, PriestBolt,
                         ::testing::Values(PriestCase{"still", 0, true}, PriestCase{"stepped_0_6", 0.6f, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RosterTest, ASpearAtATargetWithNoHitPointsLeftDealsNothingAndStaysOut) {
  auto* angel = Add<FallenAngel>(kAngel, 0, {0, 0, 0});
  MonsterBase* enemy = Add(kWarrior, 1, {0, 0, 4});
  Start({angel});
  // Emptied before the release, so the spear is thrown at a target that already has nothing left
  // to lose.
  enemy->monsterData->SetCurrentHp(0);
  angel->AutoAttackRelease();
  // A fixed run instead of RunUntilNone, because the spear is expected to be still out after one
  // second. The next run brings the total to four seconds, by which time its lifetime must have
  // ended.
  Run(1.0f);
  EXPECT_EQ(Hp(enemy), 0);
  EXPECT_EQ(Total(FallenAngel::kImpact), 0);
  EXPECT_EQ(Counts(FallenAngel::kSpear).active, 1) << "a spear that stopped short is left to its lifetime";
  Run(3.0f);
  EXPECT_EQ(Counts(FallenAngel::kSpear).active, 0);
}

TEST_F(RosterTest, ASpearAtAStillTargetHitsWithItsBonus) {
  auto* angel = Add<FallenAngel>(kAngel, 0, {0, 0, 0});
  MonsterBase* enemy = Add(kWarrior, 1, {0, 0, 4});
  Start({angel});
  const int32_t hp = Hp(enemy);
  angel->AutoAttackRelease();
  RunUntilNone(FallenAngel::kSpear);
  // The bonus is a flat amount on top of the normal damage, not a factor.
  EXPECT_EQ(Hp(enemy), hp - Damage(angel) - FallenAngel::kBonusDamage);
  EXPECT_EQ(Total(FallenAngel::kImpact), 1);
}

TEST_F(RosterTest, ATargetDestroyedMidBeamTakesNothingAndNobodyElseDoes) {
  auto* wizard = Add<ElectroWizard>(kElectro, 0, {0, 0, 0});
  MonsterBase* enemy = Add(kWarrior, 1, {0, 0, 3});
  // Farther off than the first enemy, about 9.5 against 3, so the wizard picks the first. It is
  // there to show that the beam does not pass to another unit once its target is gone.
  MonsterBase* other = Add(kWarrior, 1, {3, 0, 9});
  Start({wizard});
  ASSERT_EQ(wizard->target(), enemy);
  const int32_t otherHp = Hp(other);
  wizard->AutoAttackRelease();
  // Two frames put the destruction after the beam has begun and before it has dealt its damage.
  // The enemy pointer must not be used after the Destroy.
  Frame(2);
  scene_->Destroy(enemy->gameObject);
  Run(0.5f);
  EXPECT_EQ(Hp(other), otherHp);
  EXPECT_EQ(Total(ElectroWizard::kBeam), 1);
}

// Follows two balls. The first is wound up and released, the second is wound up while the first
// still flies, and the first then lands. Each landing must return the ball that landed, not
// whatever currentFire holds at that moment.
TEST_F(RosterTest, TwoWindUpsBeforeALandingEachHandBackTheirOwnBall) {
  auto* wizard = Add<WizardGin>(kFireWizard, 0, {0, 0, 0});
  MonsterBase* enemy = Add(kWarrior, 1, {0, 0, 4});
  Start({wizard});
  const int32_t hp = Hp(enemy);
  wizard->StartAutoAttack();
  wizard->AutoAttackRelease();
  EXPECT_FALSE(wizard->currentFire.Get()) << "the hand is empty once the ball flies";
  wizard->StartAutoAttack();
  mg::GameObject* held = wizard->currentFire.Get();
  ASSERT_NE(held, nullptr);
  Run(0.5f);
  EXPECT_EQ(Hp(enemy), hp - Damage(wizard));
  // The one still active is the held ball; the first has landed and gone back.
  EXPECT_EQ(Counts(WizardGin::kFireBall).active, 1);
  EXPECT_TRUE(pool_->IsSpawned(held)) << "the landing of the first ball left the held one alone";
  EXPECT_EQ(held->transform().parent(), wizard->firePointAA);
  wizard->AutoAttackRelease();
  Run(0.5f);
  // Two balls were made in all, and both are free after the second landing.
  EXPECT_EQ(Counts(WizardGin::kFireBall), (mg::Pool::Counts{0, 2}));
}

TEST_F(RosterTest, ABallLeftInTheHandGoesBackToThePoolWithItsWizard) {
  auto* wizard = Add<WizardGin>(kFireWizard, 0, {0, 0, 0});
  Start({wizard});
  wizard->StartAutoAttack();
  mg::GameObject* held = wizard->currentFire.Get();
  ASSERT_NE(held, nullptr);
  scene_->Destroy(wizard->gameObject);
  // The destruction is given a frame to go through before the pool is counted.
  Frame();
  EXPECT_EQ(Counts(WizardGin::kFireBall), (mg::Pool::Counts{0, 1}));
  // Spawning again and getting the same pointer proves that the pool kept a live object, not an
  // entry for one destroyed along with the wizard's hand.
  mg::GameObject* again = pool_->Spawn(WizardGin::kFireBall);
  EXPECT_EQ(again, held) << "handed back whole, and handed out again";
}

// ---- Cyclops ----

struct StompCase {
  const char* name;
  // The value the generator hands to the stomp. A stun needs a draw below 0.2, so 0.19 stuns and
  // 0.2 itself does not.
  float r;
  bool stuns;
};

class CyclopsStomp : public RosterTest, public ::testing::WithParamInterface<StompCase> {};

TEST_P(CyclopsStomp, OneDrawStunsEveryEnemyHitOrNoneAndBossesOnlyTakeTheHit) {
  auto* cyclops = Add<Cyclops>(kCyclops, 0, {0, 0, 0});
  // The distances bracket the stomp's reach: 1.5 is hit and 4 is not. The boss stands as far away
  // as the enemy inside, so only its being a boss can spare it the stun, and the ally stands
  // closer than either.
  MonsterBase* inside = Add(kWarrior, 1, {0, 0, 1.5f});
  MonsterBase* outside = Add(kWarrior, 1, {0, 0, 4.0f});
  MonsterBase* boss = Add(kKnight, 1, {1.5f, 0, 0});
  MonsterBase* ally = Add(kWarrior, 0, {-1.0f, 0, 0});
  Start({cyclops});
  const int32_t hpIn = Hp(inside), hpOut = Hp(outside), hpBoss = Hp(boss), hpAlly = Hp(ally);
  // Scripted after the battle has started, so that nothing drawn at the start can use up the value
  // meant for the stomp.
  random_.Script({GetParam().r});
  cyclops->SkillRelease();
  EXPECT_EQ(random_.scriptedLeft(), 0u);
  // The product is cut to a whole number, not rounded: a skill factor of 1.5 on a damage of 15
  // gives 22.5 and takes 22. The expected value must be computed the same way or it can be off by
  // one.
  const auto hit = static_cast<int32_t>(cyclops->monsterData->SkillDamage() * static_cast<float>(Damage(cyclops)));
  EXPECT_EQ(Hp(inside), hpIn - hit);
  EXPECT_EQ(inside->CheckExistBuff(BuffType::STUN) != nullptr, GetParam().stuns);
  EXPECT_EQ(Hp(boss), hpBoss - hit);
  EXPECT_EQ(boss->CheckExistBuff(BuffType::STUN), nullptr);
  EXPECT_EQ(Hp(outside), hpOut);
  EXPECT_EQ(outside->CheckExistBuff(BuffType::STUN), nullptr);
  EXPECT_EQ(Hp(ally), hpAlly);
  EXPECT_EQ(Total(Cyclops::kSkillFx), 1);
}

INSTANTIATE_TEST_SUITE_P(Cases, CyclopsStomp,
                         ::testing::Values(StompCase{"r_0_19", 0.19f, true}, StompCase{"r_0_2", 0.2f, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RosterTest, ACyclopsDrawsOncePerStompEvenWithNobodyAround) {
  auto* cyclops = Add<Cyclops>(kCyclops, 0, {0, 0, 0});
  Start({cyclops});
  // Two values are scripted and one must be left. That shows exactly one draw, where a single
  // value could not rule out a second.
  random_.Script({0.5f, 0.5f});
  cyclops->SkillRelease();
  EXPECT_EQ(random_.scriptedLeft(), 1u);
}

// At a chance of 0.2, a thousand stomps give 200 stuns on average with a standard deviation of
// about 12.6. The accepted 170 to 230 is therefore some 2.4 deviations either way, and a different
// draw sequence could fall outside it.
TEST_F(RosterTest, AboutAFifthOfSeededStompsStun) {
  auto* cyclops = Add<Cyclops>(kCyclops, 0, {0, 0, 0});
  MonsterBase* enemy = Add(kWarrior, 1, {0, 0, 1.0f});
  Start({cyclops});
  int stuns = 0;
  for (int i = 0; i < 1000; ++i) {
    // Refilled each round so that a thousand hits never bring the enemy down.
    enemy->monsterData->SetCurrentHp(1 << 30);
    cyclops->SkillRelease();
    if (enemy->CheckExistBuff(BuffType::STUN)) ++stuns;
    // A stun left over from this round would be counted again in the next one.
    enemy->ClearAllBuff();
  }
  EXPECT_GE(stuns, 170);
  EXPECT_LE(stuns, 230);
}

// ---- Dark elf ----

class DarkElfTest : public RosterTest {
 protected:
  // The base fixture goes first because it provides the scene that the grid is created in. The
  // size is asserted because the tests index tiles up to 39 without any check of their own.
  void SetUp() override {
    RosterTest::SetUp();
    grid_ = scene_->CreateObject("MapGridManager")->AddComponent<MapGridManager>();
    grid_->CreateMap();
    ASSERT_EQ(grid_->listTile.size(), 40u);
  }
  // Marks the tiles from `from` up to but not including `to`: Fill(20, 40) takes 20 to 39, and
  // Fill(0, 0) takes none. The search for an empty tile goes by monsterId.
  void Fill(int from, int to) {
    for (int i = from; i < to; ++i) grid_->listTile[static_cast<size_t>(i)]->monsterId = 15;
  }
  mg::Vec3 TileAt(int i) const { return grid_->listTile[static_cast<size_t>(i)]->transform().position(); }
  MapGridManager* grid_ = nullptr;
};

struct BlinkCase {
  const char* name;
  int team;
  int filledFrom, filledTo;  // tiles taken before the battle
  int expected;              // the tile it stands on after its blink; -1 stays
};

class DarkElfBlink : public DarkElfTest, public ::testing::WithParamInterface<BlinkCase> {};

// Checks the blink at two moments: after 0.1 seconds the elf is hidden, and after 0.5 it stands on
// its tile, fully visible again. An elf with no tile to go to must end where it started, so the
// check for hiding is left out for it.
TEST_P(DarkElfBlink, LandsOnTheEmptyTileItsSideSearchesFirst) {
  const BlinkCase& c = GetParam();
  Fill(c.filledFrom, c.filledTo);
  const mg::Vec3 start{0.3f, 0, 0.3f};
  auto* elf = Add<DarkElf>(kDarkElf, c.team, start);
  Add(kWarrior, 1 - c.team, {0, 0, 20});
  Start({elf});
  Run(0.1f);
  if (c.expected >= 0) {
    EXPECT_LT(Opacity(elf), 1.0f) << "hidden during the blink";
  }
  Run(0.4f);
  EXPECT_TRUE(Near(elf->transform().position(), c.expected >= 0 ? TileAt(c.expected) : start));
  EXPECT_FLOAT_EQ(Opacity(elf), 1.0f);
}

// Side 0 searches from tile 39 downwards and side 1 from tile 0 upwards. With tiles 20 to 39
// taken, side 0 passes over them all and lands on 19.
INSTANTIATE_TEST_SUITE_P(Cases, DarkElfBlink,
                         ::testing::Values(BlinkCase{"player_side_highest", 0, 0, 0, 39},
                                           BlinkCase{"enemy_side_lowest", 1, 0, 0, 0},
                                           BlinkCase{"player_side_past_the_enemy_board", 0, 20, 40, 19},
                                           BlinkCase{"every_tile_taken", 0, 0, 40, -1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DarkElfTest, TwoElvesTakeDistinctTiles) {
  auto* first = Add<DarkElf>(kDarkElf, 0, {0, 0, 0});
  auto* second = Add<DarkElf>(kDarkElf, 0, {1, 0, 0});
  Add(kWarrior, 1, {0, 0, 20});
  // Both elves start before any frame runs, so the second can only end on 38 if the first one's
  // claim to 39 is known before its own blink has landed.
  Start({first, second});
  Run(0.5f);
  EXPECT_TRUE(Near(first->transform().position(), TileAt(39)));
  EXPECT_TRUE(Near(second->transform().position(), TileAt(38)));
}

TEST_F(DarkElfTest, AnElfKilledMidBlinkStaysWhereItDied) {
  auto* elf = Add<DarkElf>(kDarkElf, 0, {0, 0, 0});
  Add(kWarrior, 1, {0, 0, 20});
  Start({elf});
  Run(0.1f);
  // Falls within the blink, at 0.1 of the 0.5 seconds that the other tests allow for it. The run
  // that follows lasts past the moment when the elf would have landed.
  elf->Dead();
  Run(0.4f);
  EXPECT_TRUE(Near(elf->transform().position(), {0, 0, 0}));
  EXPECT_FALSE(elf->isBlinking());
}

struct CleaveCase {
  const char* name;
  int32_t star;
  // Since the elf faces 0, an enemy that also faces 0 shows its back, while one facing 180 looks
  // towards the elf.
  float enemyFacing;  // degrees; the elf faces 0
  float bearing;      // where the enemy stands, degrees from the elf's facing
  float factor;       // of CurrentDamage; 0: untouched
};

class DarkElfStrike : public RosterTest, public ::testing::WithParamInterface<CleaveCase> {};

// With one or two stars the strike hits the elf's target wherever it stands, and with three it
// hits by angle. The enemy is one unit away throughout, so only stars, bearing and facing decide
// the outcome.
TEST_P(DarkElfStrike, BacksBonusFromTwoStarsAndCleavesTheFrontFromThree) {
  const CleaveCase& c = GetParam();
  auto* elf = Add<DarkElf>(kDarkElf, 0, {0, 0, 0});
  MonsterBase* enemy = Add(kWarrior, 1, At(c.bearing, 1.0f));
  Face(enemy, c.enemyFacing);
  // Begins the fight without starting the elf, whose stars and facing must be set before it picks
  // its target.
  Start({});
  elf->monsterData->star = c.star;
  Face(elf, 0);
  // The single-target strike goes at whatever the elf targets.
  elf->StartBattle();
  // Turned again because the cone is measured from the elf's facing, and the bearings in the cases
  // hold only if that is 0 whatever StartBattle did.
  Face(elf, 0);
  const int32_t hp = Hp(enemy);
  elf->AutoAttackRelease();
  // The bonus damage is cut to a whole number: 15 times 1.5 is 22.5 and takes 22. A factor of 0
  // means the hit points must not change.
  EXPECT_EQ(Hp(enemy), hp - static_cast<int32_t>(static_cast<float>(Damage(elf)) * c.factor));
}

// The edge of the three-star cone is held between 60 degrees, which is hit, and 80, which is not.
// The two-star enemy at 100 degrees is still hit with the bonus, because there the angle does not
// matter.
INSTANTIATE_TEST_SUITE_P(
    Cases, DarkElfStrike,
    ::testing::Values(CleaveCase{"star1_behind", 1, 0, 0, 1.0f}, CleaveCase{"star1_front", 1, 180, 0, 1.0f},
                      CleaveCase{"star2_behind", 2, 0, 0, 1.5f}, CleaveCase{"star2_front", 2, 180, 0, 1.0f},
                      CleaveCase{"star2_target_outside_70", 2, 0, 100, 1.5f},
                      CleaveCase{"star3_behind_inside", 3, 0, 60, 1.5f},
                      CleaveCase{"star3_front_inside", 3, 180, 60, 1.0f},
                      CleaveCase{"star3_behind_outside", 3, 0, 80, 0.0f},
                      CleaveCase{"star3_front_outside", 3, 180, 120, 0.0f}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- Bosses ----

struct CentaurCase {
  const char* name;
  int32_t progress;
  float bearing;
  // Differs from slashFactor in that it depends on progress: at level 0 the auto attack takes
  // nothing from an enemy straight ahead while the slashes deal their full hit.
  float autoFactor;   // of SkillDamage × CurrentDamage
  float slashFactor;
};

class CentaurSwing : public RosterTest, public ::testing::WithParamInterface<CentaurCase> {};

TEST_P(CentaurSwing, TheAutoAttackGrowsWithProgressAndTheSlashesReachWider) {
  const CentaurCase& c = GetParam();
  // Set before the centaur is added, so that the value holds from its creation on.
  PlayerManager::Instance->playerData.levelProgress = c.progress;
  auto* centaur = Add<CentaurBoss>(kCentaur, 1, {0, 0, 0});
  MonsterBase* enemy = Add(kWarrior, 0, At(c.bearing, 2.0f));
  // Enough to outlast the auto attack and both slashes.
  enemy->monsterData->SetCurrentHp(1 << 30);
  Start({centaur});
  Face(centaur, 0);
  const float full = centaur->monsterData->SkillDamage() * static_cast<float>(Damage(centaur));
  int32_t hp = Hp(enemy);
  centaur->AutoAttackRelease();
  EXPECT_EQ(Hp(enemy), hp - static_cast<int32_t>(full * c.autoFactor));
  // Read again so that the slashes are measured apart from the auto attack.
  hp = Hp(enemy);
  centaur->ShowSlashFx(0);
  centaur->ShowSlashFx(1);
  // Each slash is cut to a whole number before the two are added: a full hit of 22.5 takes 44 in
  // all, not 45.
  EXPECT_EQ(Hp(enemy), hp - 2 * static_cast<int32_t>(full * c.slashFactor)) << "each event hits once";
  EXPECT_EQ(Total(CentaurBoss::kSlashFx), 2);
}

// The enemy at 100 degrees separates the two arcs: the slashes reach it and the auto attack does
// not. Directly behind, neither lands.
INSTANTIATE_TEST_SUITE_P(Cases, CentaurSwing,
                         ::testing::Values(CentaurCase{"level0_front", 0, 0, 0, 1},
                                           CentaurCase{"level50_front", 50, 0, 1, 1},
                                           CentaurCase{"level50_at_100", 50, 100, 0, 1},
                                           CentaurCase{"level50_behind", 50, 180, 0, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

struct ConeCase {
  const char* name;
  float bearing;
  float distanceShort;  // how far inside its skill range the enemy stands (negative: outside)
  bool hit;
};

class KnightSweep : public RosterTest, public ::testing::WithParamInterface<ConeCase> {};

TEST_P(KnightSweep, HitsTheHalfSpaceInFrontWithinReachAndNoAlly) {
  const ConeCase& c = GetParam();
  auto* knight = Add<KnightGBoss>(kKnight, 1, {0, 0, 0});
  // Taken from the unit's own data, so the cases keep their place relative to the edge when the
  // content changes the range.
  const float reach = knight->monsterData->SkillRange();
  MonsterBase* enemy = Add(kWarrior, 0, At(c.bearing, reach - c.distanceShort));
  // In front and well within reach, where an enemy would be hit, so only its side protects it.
  MonsterBase* ally = Add(kWarrior, 1, At(0, 1.0f));
  Start({knight});
  Face(knight, 0);
  const int32_t hp = Hp(enemy), allyHp = Hp(ally);
  knight->SkillRelease();
  const auto hit = static_cast<int32_t>(knight->monsterData->SkillDamage() * static_cast<float>(Damage(knight)));
  EXPECT_EQ(Hp(enemy), c.hit ? hp - hit : hp);
  EXPECT_EQ(Hp(ally), allyHp);
}

// The sweep still counts 90 degrees as in front and leaves out 91. A distanceShort of -0.05 puts
// the enemy 0.05 beyond the range.
INSTANTIATE_TEST_SUITE_P(Cases, KnightSweep,
                         ::testing::Values(ConeCase{"at_0", 0, 0.5f, true}, ConeCase{"at_45", 45, 0.5f, true},
                                           ConeCase{"at_90", 90, 0.5f, true}, ConeCase{"at_91", 91, 0.5f, false},
                                           ConeCase{"at_180", 180, 0.5f, false},
                                           ConeCase{"just_out_of_reach", 0, -0.05f, false}),
                         [](const auto& info) { return std::string(info.param.name); });

class DragonTest : public RosterTest {
 protected:
  // For a dragon at (2, 0, 3): u = 5 (1), the disc point (1, 0) from two
  // values (1, 0.5), r = 2 (1) and a delay of 0.1 (0), for each of the five
  // meteors: every one lands on (4, 0, -2).
  static std::vector<float> OnePointRain() {
    // Five values go to each meteor, in the order it draws them. From (2, 0, 3) the distance of 5
    // takes z to -2, and the disc point times the radius of 2 takes x to 4.
    std::vector<float> script;
    for (int i = 0; i < DragonBoss::kMeteorCount; ++i) script.insert(script.end(), {1, 1, 0.5f, 1, 0});
    return script;
  }

  // Where each meteor of a rain lands, in landing order.
  std::vector<mg::Vec3> Impacts(float seconds) {
    // Steps the frames itself and looks for new hit effects after each one, so it must be called
    // before the meteors land. Effects are told apart by address: one still showing from an
    // earlier rain would be counted, and one returned and spawned again during the run would be
    // missed.
    std::vector<mg::Vec3> out;
    std::vector<const mg::GameObject*> seen;
    for (int i = 0; i < static_cast<int>(seconds / kStep); ++i) {
      Frame();
      for (mg::GameObject* fx : Spawned(DragonBoss::kMeteorHit)) {
        if (std::find(seen.begin(), seen.end(), fx) != seen.end()) continue;
        seen.push_back(fx);
        out.push_back(fx->transform().position());
      }
    }
    return out;
  }
};

TEST_F(DragonTest, ADragonAtXZeroDropsItsMeteorsOnThatLineOnItsMinusZSide) {
  auto* dragon = Add<DragonBoss>(kDragon, 1, {0, 0, 3});
  Add(kWarrior, 0, {5, 0, 20});
  Start({dragon});
  dragon->SkillRelease();
  // All the meteors are out as soon as the cast is released; their delays only spread the
  // landings.
  EXPECT_EQ(Counts(DragonBoss::kMeteor).active, DragonBoss::kMeteorCount);
  const std::vector<mg::Vec3> impacts = Impacts(2.0f);
  ASSERT_EQ(impacts.size(), static_cast<size_t>(DragonBoss::kMeteorCount));
  for (const mg::Vec3& p : impacts) {
    EXPECT_NEAR(p.x, 0, 1e-4f);
    EXPECT_LE(p.z, 3.0f);
    // The farthest a meteor can go is the largest distance, 5, plus the largest radius, 2.
    EXPECT_GE(p.z, 3.0f - 7.0f);
  }
  EXPECT_EQ(Counts(DragonBoss::kMeteor).active, 0);
}

TEST_F(DragonTest, TheRainDrawsDistanceDiscPointRadiusAndDelayInThatOrder) {
  auto* dragon = Add<DragonBoss>(kDragon, 1, {2, 0, 3});
  Start({dragon});
  // Scripted after the start and right before the cast, so the first value goes to the first
  // meteor's distance. Had the cast drawn in another order, the landing point would move.
  random_.Script(OnePointRain());
  dragon->SkillRelease();
  EXPECT_EQ(random_.scriptedLeft(), 0u);
  for (const mg::Vec3& p : Impacts(1.5f)) EXPECT_TRUE(Near(p, {4, 0.01f, -2})) << p.x << "," << p.z;
}

TEST_F(DragonTest, FiveMeteorsOnOnePointBurnAndHitTheEnemyThereFiveTimes) {
  auto* dragon = Add<DragonBoss>(kDragon, 1, {2, 0, 3});
  // Stands exactly where the scripted meteors land.
  MonsterBase* enemy = Add(kWarrior, 0, {4, 0, -2});
  Start({dragon});
  enemy->monsterData->SetCurrentHp(1 << 30);
  const int32_t hp = Hp(enemy);
  random_.Script(OnePointRain());
  dragon->SkillRelease();
  Run(1.5f);
  const auto hit = static_cast<int32_t>(dragon->monsterData->SkillDamage() * static_cast<float>(Damage(dragon)));
  ASSERT_NE(enemy->CheckExistBuff(BuffType::BURNING), nullptr);
  // Five hits, and whatever the burns have ticked on top.
  EXPECT_LE(Hp(enemy), hp - DragonBoss::kMeteorCount * hit);
  EXPECT_EQ(Counts(DragonBoss::kMeteor), (mg::Pool::Counts{0, DragonBoss::kMeteorCount}));
}

TEST_F(DragonTest, MeteorsOfADeadDragonStillBurnAndThoseOfADestroyedOneOnlyLand) {
  auto* dragon = Add<DragonBoss>(kDragon, 1, {2, 0, 3});
  MonsterBase* enemy = Add(kWarrior, 0, {4, 0, -2});
  Start({dragon});
  enemy->monsterData->SetCurrentHp(1 << 30);
  random_.Script(OnePointRain());
  dragon->SkillRelease();
  // Dies with its meteors still in the air. The object stays in the scene, so they can still deal
  // its damage, unlike those of the second dragon, which is destroyed.
  dragon->monsterData->SetCurrentHp(0);
  dragon->Dead();
  int32_t hp = Hp(enemy);
  Run(1.5f);
  EXPECT_LT(Hp(enemy), hp);
  EXPECT_NE(enemy->CheckExistBuff(BuffType::BURNING), nullptr);

  auto* second = Add<DragonBoss>(kDragon, 1, {2, 0, 3});
  second->StartBattle();
  random_.Script(OnePointRain());
  second->SkillRelease();
  scene_->Destroy(second->gameObject);
  Frame();
  // Burns from the first rain would go on ticking and lower the hit points that the second rain
  // must leave alone. The hit points are read only after this for the same reason.
  enemy->ClearAllBuff();
  hp = Hp(enemy);
  const std::vector<mg::Vec3> impacts = Impacts(1.5f);
  EXPECT_EQ(Hp(enemy), hp);
  EXPECT_EQ(enemy->CheckExistBuff(BuffType::BURNING), nullptr);
  EXPECT_EQ(impacts.size(), static_cast<size_t>(DragonBoss::kMeteorCount)) << "they still land";
  EXPECT_EQ(Counts(DragonBoss::kMeteor).active, 0);
}

// ---- Every form through its clips ----

class EveryForm : public RosterTest, public ::testing::WithParamInterface<int32_t> {};

// Lets the unit's own update and clips drive the fight for twelve seconds and only records the
// states it passes through. It thus covers what the tests above skip by calling the releases
// themselves.
TEST_P(EveryForm, AttacksAndCastsThroughItsOwnClipsAndReturnsToIdle) {
  const int32_t id = GetParam();
  MonsterBase* unit = Add(id, 0, {0, 0, 0});
  MonsterBase* dummy = Add(kWarrior, 1, {0, 0, 1.2f});
  ASSERT_NE(unit, nullptr);
  dummy->monsterData->SetCurrentHp(1 << 30);
  // A disabled dummy does not act or move but can still be targeted; its hit points outlast the
  // run.
  dummy->SetEnabled(false);
  Fight();
  unit->SetEnabled(true);
  unit->StartBattle();
  bool attacked = false, cast = false, idleAfterAttack = false, idleAfterCast = false;
  // The content decides whether a form casts: a cooldown of 0 means it has no skill to cast.
  const bool casts = Content().monsterConfigs.at(id).skillInfo.cooldown > 0;
  for (int i = 0; i < static_cast<int>(12.0f / kStep); ++i) {
    Frame();
    const MonsterBase::MonsterState s = unit->state();
    if (s == MonsterBase::MonsterState::ATTACKING) attacked = true;
    if (s == MonsterBase::MonsterState::CASTING) cast = true;
    if (s == MonsterBase::MonsterState::IDLE) {
      // Idle counts only once an attack has been seen, so standing idle before the first one
      // proves nothing. The cast flag works the same way.
      idleAfterAttack = idleAfterAttack || attacked;
      idleAfterCast = idleAfterCast || cast;
    }
  }
  EXPECT_TRUE(attacked);
  EXPECT_TRUE(idleAfterAttack);
  // Checked both ways: a form without a skill must not enter the casting state at all.
  EXPECT_EQ(cast, casts);
  EXPECT_EQ(idleAfterCast, casts);
}

// Listed by hand, so a form added to the content is run here only once its id joins the list.
INSTANTIATE_TEST_SUITE_P(Forms, EveryForm,
                         ::testing::Values(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24,
                                           25, 26, 30, 31, 32));

}  // namespace
