// The shooting family: the arc, straight flights that follow the target, the
// arrival test, and shots that outlive their shooter or their projectile's
// earlier life.
#include <gtest/gtest.h>

#include "monsters/MonstersFixture.h"
#include "monsters/RangeMonster.h"
#include "platform/Tween.h"

namespace {

// Caps the wait for a landing at 640 frames, so a shot that never arrives fails its test and does
// not hang it. The tests fire by calling AutoAttackRelease() on a shooter that already has a
// target, step the scene frame by frame, and read the result from the pool's counts, the impact's
// position and the target's hit points. Values needed after the landing, such as the aim point and
// the hit points, are taken before the shot or before anything is moved or destroyed.
constexpr int kMaxFlightFrames = 64 * 10;

struct ArcCase {
  const char* name;
  mg::Vec3 start, aim;
  float height;  // above the straight segment's midpoint
};

class ArcMiddle : public ::testing::TestWithParam<ArcCase> {};

// The expected heights fit 0.08 times the squared distance: length 5 gives 0.08 * 25 = 2, and
// length 10 gives 8. The slanted case has its midpoint at (1.5, 2, 0) and its arc point at (1.5,
// 4, 0), so the lift goes straight up and not at right angles to the segment.
TEST_P(ArcMiddle, RisesWithTheSquareOfTheDistance) {
  const ArcCase& c = GetParam();
  const mg::Vec3 mid = (c.start + c.aim) * 0.5f;
  EXPECT_TRUE(Near(RangeMonster::ArcMiddle(c.start, c.aim), mid + mg::Vec3::Up() * c.height));
}

INSTANTIATE_TEST_SUITE_P(Cases, ArcMiddle,
                         ::testing::Values(ArcCase{"length_5", {0, 0.5f, 0}, {5, 0.5f, 0}, 2.0f},
                                           ArcCase{"length_10", {1, 0, 1}, {1, 0, 11}, 8.0f},
                                           ArcCase{"slanted_length_5", {0, 0, 0}, {3, 4, 0}, 2.0f},
                                           ArcCase{"point_blank", {2, 1, 2}, {2, 1, 2}, 0.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

class RangeMonsterTest : public MonstersFixture {
 protected:
  static constexpr mg::Vec3 kChest{0, RangeMonster::kChestHeight, 0};

  // Frames until no projectile of the template is out, or -1.
  int RunUntilLanded(const std::string& projectile) {
    for (int i = 1; i <= kMaxFlightFrames; ++i) {
      Frame();
      if (Counts(projectile).active == 0) return i;
    }
    return -1;
  }

  // Shooters join side 0 and the tests put their targets on side 1, so the two are enemies.
  RangeMonster* Shooter(int32_t form, mg::Vec3 pos = {0, 0, 0}) {
    auto* shooter = Add<RangeMonster>(form, 0, pos);
    return shooter;
  }
};

TEST_F(RangeMonsterTest, WithoutATargetNothingIsFired) {
  RangeMonster* shooter = Shooter(kArcShooter);
  Fight();
  shooter->StartBattle();
  ASSERT_EQ(shooter->target(), nullptr);
  shooter->AutoAttackRelease();
  Frame();
  // The second count matters too: a projectile spawned and taken back at once would show up there
  // as idle.
  EXPECT_EQ(Counts(shooter->_projectileName), (mg::Pool::Counts{0, 0}));
}

TEST_F(RangeMonsterTest, ArchedShotLandsOnItsAimPointFacingAlongThePath) {
  RangeMonster* shooter = Shooter(kArcShooter);
  MonsterBase* enemy = Add(kStriker, 1, {0, 0, 4});
  Fight();
  shooter->StartBattle();
  const int32_t hp = Hp(enemy);
  // Aim and start are noted before the release, as the points the flight is later measured
  // against.
  const mg::Vec3 aim = enemy->transform().position() + kChest;
  const mg::Vec3 start = shooter->_firePointAA->position();
  shooter->AutoAttackRelease();

  std::vector<mg::GameObject*> out = Spawned(shooter->_projectileName);
  ASSERT_EQ(out.size(), 1u);
  mg::Transform& arrow = out[0]->transform();
  mg::Vec3 last = arrow.position();
  float peak = last.y;
  int frames = 0;
  for (; frames < kMaxFlightFrames && pool_->IsSpawned(out[0]); ++frames) {
    Frame();
    // Leaves before the counter goes up, so frames counts only those the arrow survived; the
    // landing frame is added again where the flown length is worked out.
    if (!pool_->IsSpawned(out[0])) break;
    const mg::Vec3 moved = arrow.position() - last;
    last = arrow.position();
    peak = std::max(peak, last.y);
    // Authored facing backwards: its local back axis leads.
    if (mg::Length(moved) > 1e-4f) {
      // A dot product above 0.98 allows about 11 degrees between the arrow's back axis and its
      // last step, as the path keeps bending within a frame.
      EXPECT_GT(mg::Dot(mg::Normalized(arrow.rotation() * mg::Vec3::Back()), mg::Normalized(moved)), 0.98f)
          << "frame " << frames;
    }
  }
  ASSERT_FALSE(pool_->IsSpawned(out[0])) << "still flying";
  // The arrow can still be read after landing because the pool keeps the object idle.
  EXPECT_EQ(arrow.localScale, mg::Vec3::One() * shooter->_projectileScale);

  // The flight follows the curve through the arc's middle point at the set
  // speed: no shorter than the two chords through it, not much longer.
  const mg::Vec3 mid = RangeMonster::ArcMiddle(start, aim);
  const float chords = mg::Distance(start, mid) + mg::Distance(mid, aim);
  const float flown = static_cast<float>(frames + 1) * kStep * shooter->_arrowFlySpeed;
  // Time is counted in whole frames, so the flown length may miss the true one by up to a frame's
  // travel; the lower bound gives way by that much.
  EXPECT_GE(flown, chords - shooter->_arrowFlySpeed * kStep);
  EXPECT_LE(flown, chords * 1.2f);
  // The arrow is seen only once per frame and may skip the exact top, hence the tolerance.
  EXPECT_NEAR(peak, mid.y, 0.05f);

  std::vector<mg::GameObject*> impacts = Spawned(shooter->_impactFxName);
  ASSERT_EQ(impacts.size(), 1u);
  EXPECT_TRUE(Near(impacts[0]->transform().position(), aim));
  EXPECT_EQ(impacts[0]->transform().localScale, mg::Vec3::One() * shooter->_impactScale);
  EXPECT_LT(Hp(enemy), hp);
  EXPECT_EQ(Counts(shooter->_projectileName), (mg::Pool::Counts{0, 1}));
}

TEST_F(RangeMonsterTest, ArchedShotHitsWhoeverIsTheTargetWhenItLands) {
  RangeMonster* shooter = Shooter(kArcShooter);
  MonsterBase* first = Add(kStriker, 1, {0, 0, 4});
  // At about 8.5 from the shooter against 4 for the first, so the battle starts with the first as
  // target.
  MonsterBase* second = Add(kStriker, 1, {3, 0, 8});
  Fight();
  shooter->StartBattle();
  ASSERT_EQ(shooter->target(), first);
  const int32_t firstHp = Hp(first), secondHp = Hp(second);
  shooter->AutoAttackRelease();
  Frame(4);
  // The second walks in front; the end of the attack picks the nearest again.
  second->transform().SetPosition({1, 0, 2});
  shooter->EndAutoAttack();
  ASSERT_EQ(shooter->target(), second);
  ASSERT_GT(RunUntilLanded(shooter->_projectileName), 0);

  EXPECT_EQ(Hp(first), firstHp);
  EXPECT_LT(Hp(second), secondHp);
  std::vector<mg::GameObject*> impacts = Spawned(shooter->_impactFxName);
  ASSERT_EQ(impacts.size(), 1u);
  // The impact stays at the first enemy's chest although the second takes the damage. An arched
  // shot fixes its landing point at release but looks up its victim on landing, with no test of
  // how close that victim stands.
  EXPECT_TRUE(Near(impacts[0]->transform().position(), mg::Vec3{0, 0, 4} + kChest));
}

struct StraightCase {
  const char* name;
  // The cases close in on the limit from both sides: 0.7 still hits and 0.72 no longer does.
  float sideStep;  // how far the target moves sideways while the shot flies
  bool removed;    // the target leaves the scene instead
  bool hits;
};

class StraightShot : public RangeMonsterTest, public ::testing::WithParamInterface<StraightCase> {};

TEST_P(StraightShot, LandsWhereItWasAimedAndHitsOnlyATargetStillClose) {
  const StraightCase& c = GetParam();
  RangeMonster* shooter = Shooter(kStraightShooter);
  ASSERT_FALSE(shooter->_isParabola);
  MonsterBase* enemy = Add(kStriker, 1, {0, 0, 4});
  Fight();
  shooter->StartBattle();
  const int32_t hp = Hp(enemy);
  const mg::Vec3 aim = enemy->transform().position() + kChest;
  shooter->AutoAttackRelease();
  // One frame passes before the target moves, so the shot is already under way with its aim set.
  Frame();
  if (c.removed) scene_->Destroy(enemy->gameObject);
  else enemy->transform().SetPosition({c.sideStep, 0, 4});
  ASSERT_GT(RunUntilLanded(shooter->_projectileName), 0);

  std::vector<mg::GameObject*> impacts = Spawned(shooter->_impactFxName);
  ASSERT_EQ(impacts.size(), 1u);
  EXPECT_TRUE(Near(impacts[0]->transform().position(), aim));
  EXPECT_EQ(Counts(shooter->_projectileName), (mg::Pool::Counts{0, 1}));
  // The enemy was destroyed in this case, so its hit points must not be read; the landing and the
  // impact are checked before this point.
  if (c.removed) return;
  if (c.hits) {
    EXPECT_LT(Hp(enemy), hp);
  } else {
    EXPECT_EQ(Hp(enemy), hp);
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, StraightShot,
                         ::testing::Values(StraightCase{"stood_still", 0, false, true},
                                           StraightCase{"stepped_0_6", 0.6f, false, true},
                                           StraightCase{"stepped_0_7", 0.7f, false, true},
                                           StraightCase{"stepped_0_72", 0.72f, false, false},
                                           StraightCase{"stepped_1", 1.0f, false, false},
                                           StraightCase{"removed", 0, true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

class ShooterGone : public RangeMonsterTest, public ::testing::WithParamInterface<int32_t> {};

TEST_P(ShooterGone, TheShotStillLandsShowsItsImpactAndHarmsNoOne) {
  RangeMonster* shooter = Shooter(GetParam());
  MonsterBase* enemy = Add(kStriker, 1, {0, 0, 4});
  Fight();
  shooter->StartBattle();
  const int32_t hp = Hp(enemy);
  // Copied while the shooter lives, because its fields cannot be read after Destroy.
  const std::string projectile = shooter->_projectileName, impact = shooter->_impactFxName;
  const mg::Vec3 aim = enemy->transform().position() + kChest;
  shooter->AutoAttackRelease();
  Frame(3);
  scene_->Destroy(shooter->gameObject);
  ASSERT_GT(RunUntilLanded(projectile), 0);

  std::vector<mg::GameObject*> impacts = Spawned(impact);
  ASSERT_EQ(impacts.size(), 1u);
  EXPECT_TRUE(Near(impacts[0]->transform().position(), aim));
  EXPECT_EQ(Counts(projectile), (mg::Pool::Counts{0, 1}));
  // The damage needs the shooter at the moment of landing; without it only the effect remains,
  // even though the target never moved.
  EXPECT_EQ(Hp(enemy), hp);
}

// The name is chosen by comparing the form with 0, which is kArcShooter's id. Another arched form
// added here would be named "straight".
INSTANTIATE_TEST_SUITE_P(Flights, ShooterGone, ::testing::Values(MonstersFixture::kArcShooter,
                                                                 MonstersFixture::kStraightShooter),
                         [](const auto& info) { return info.param == 0 ? "arched" : "straight"; });

TEST_F(RangeMonsterTest, AReusedProjectileDropsItsEarlierFlight) {
  RangeMonster* shooter = Shooter(kArcShooter);
  MonsterBase* enemy = Add(kStriker, 1, {0, 0, 5});
  Fight();
  shooter->StartBattle();
  // How long one flight takes.
  shooter->AutoAttackRelease();
  const int flight = RunUntilLanded(shooter->_projectileName);
  // The shot is taken back after 8 frames below, so a flight must last longer than that, with some
  // room to spare.
  ASSERT_GT(flight, 10);
  Run(1.0f);  // the impact is gone
  // Read again after the measuring shot, which has already cost the enemy hit points.
  const int32_t hp = Hp(enemy);

  shooter->AutoAttackRelease();
  mg::GameObject* arrow = Spawned(shooter->_projectileName).at(0);
  Frame(8);
  // Taken back in mid-air (a cleared board), then reused by the next shot.
  pool_->Despawn(arrow);
  shooter->AutoAttackRelease();
  ASSERT_EQ(Spawned(shooter->_projectileName), std::vector<mg::GameObject*>{arrow});

  // Past the moment the earlier flight would have landed: nothing happened.
  Frame(flight - 8 + 1);
  EXPECT_TRUE(pool_->IsSpawned(arrow));
  EXPECT_EQ(Counts(shooter->_impactFxName).active, 0);
  EXPECT_EQ(Hp(enemy), hp);

  ASSERT_GT(RunUntilLanded(shooter->_projectileName), 0);
  EXPECT_EQ(Counts(shooter->_impactFxName).active, 1);
  EXPECT_LT(Hp(enemy), hp);
  const int32_t afterOne = Hp(enemy);
  // Long enough for a leftover landing to show itself as further damage.
  Run(2.0f);
  EXPECT_EQ(Hp(enemy), afterOne) << "a second landing";
}

class PointBlank : public RangeMonsterTest, public ::testing::WithParamInterface<int32_t> {};

TEST_P(PointBlank, AShotFromInsideItsTargetKeepsItsRotationAndLandsAtOnce) {
  RangeMonster* shooter = Shooter(GetParam());
  // Turned before the fire point is read, because the fire point is a child node and moves with
  // the shooter.
  shooter->transform().SetRotation(mg::Quat::Euler({0, 90, 0}));
  const mg::Vec3 firePoint = shooter->_firePointAA->position();
  // Taking the chest height off puts the enemy's chest exactly on the fire point, so the flight
  // has length zero.
  MonsterBase* enemy = Add(kStriker, 1, firePoint - kChest);
  Fight();
  shooter->StartBattle();
  const int32_t hp = Hp(enemy);
  shooter->AutoAttackRelease();
  mg::GameObject* shot = Spawned(shooter->_projectileName).at(0);
  // With no direction to face along, the shot must keep the fire point's rotation and not turn
  // towards a zero vector.
  EXPECT_EQ(shot->transform().rotation(), shooter->_firePointAA->rotation());
  EXPECT_EQ(RunUntilLanded(shooter->_projectileName), 1);
  EXPECT_LT(Hp(enemy), hp);
  EXPECT_TRUE(Near(Spawned(shooter->_impactFxName).at(0)->transform().position(), firePoint));
}

INSTANTIATE_TEST_SUITE_P(Flights, PointBlank, ::testing::Values(MonstersFixture::kArcShooter,
                                                                MonstersFixture::kStraightShooter),
                         [](const auto& info) { return info.param == 0 ? "arched" : "straight"; });

TEST_F(RangeMonsterTest, ShotsInFlightKeepTheirOwnRecords) {
  RangeMonster* shooter = Shooter(kStraightShooter);
  MonsterBase* near = Add(kStriker, 1, {0, 0, 2});
  Fight();
  shooter->StartBattle();
  shooter->AutoAttackRelease();
  // The gap of two frames puts the shots at different points of the same path, so a record shared
  // between them would show as a lost or doubled landing.
  Frame(2);
  shooter->AutoAttackRelease();
  EXPECT_EQ(Counts(shooter->_projectileName).active, 2);
  // Read while both shots are still in the air.
  const int32_t hp = Hp(near);
  ASSERT_GT(RunUntilLanded(shooter->_projectileName), 0);
  // Two idle objects prove that the second shot got a projectile of its own and did not take over
  // the first one's.
  EXPECT_EQ(Counts(shooter->_projectileName), (mg::Pool::Counts{0, 2}));
  EXPECT_LT(Hp(near), hp);
  // One impact for each landing; the first is still showing when the second appears.
  EXPECT_EQ(Counts(shooter->_impactFxName).active, 2);
}

}  // namespace
