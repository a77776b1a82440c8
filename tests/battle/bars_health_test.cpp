// Health bars and floating coin texts on the real pooled templates: the
// health model, bar size, slider and flash tweens, fades, the skill slider,
// following a unit through the camera, and the text's rise.
#include <optional>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>

#include "battle/AutoDestroy.h"
#include "battle/BattleUiTemplates.h"
#include "battle/HealthBarFade.h"
#include "battle/HealthBarSystem.h"
#include "battle/HpText.h"
#include "battle/UIObjectFollow3DObj.h"
#include "platform/Camera.h"
#include "platform/Clock.h"
#include "platform/Log.h"
#include "platform/Pool.h"
#include "platform/Random.h"
#include "platform/Scene.h"
#include "platform/Tween.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "ui/UIManager.h"

namespace {

// NaN compares false with everything, so a plain minimum or maximum can let it through; the rows
// using it expect definite values.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

TEST(HealthBarSystem, HitsAndHealsStayWithinZeroAndTheMaximum) {
  struct Case {
    const char* name;
    float start;
    float damage;  // then
    float heal;
    float afterDamage, afterHeal;
    float normalized;  // at the end
  };
  // The first row traced: 30 - 10 = 20, then + 4 = 24, and 24 / 30 = 0.8. The last row must give 0
  // where a plain division would be 0 / 0.
  const Case cases[] = {
      {"plain", 30, 10, 4, 20, 24, 0.8f},
      {"overkill holds at 0", 30, 50, 0, 0, 0, 0},
      {"overheal holds at the maximum", 30, 5, 100, 25, 30, 1},
      {"NaN counts as nothing", 30, kNaN, kNaN, 30, 30, 1},
      {"a maximum of 0 reads as empty", 0, 0, 5, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The argument is the maximum, and the system starts full.
    HealthBarSystem system(c.start);
    int damaged = 0, healed = 0;
    system.OnDamaged.AddListener(nullptr, "count", [&](HealthBarSystem* s) {
      EXPECT_EQ(s, &system);
      ++damaged;
    });
    system.OnHealed.AddListener(nullptr, "count", [&](HealthBarSystem*) { ++healed; });
    system.Damaged(c.damage);
    EXPECT_EQ(system.HealthAmount(), c.afterDamage);
    system.Heal(c.heal);
    EXPECT_EQ(system.HealthAmount(), c.afterHeal);
    EXPECT_FLOAT_EQ(system.GetHealthNormalized(), c.normalized);
    EXPECT_EQ(system.HealthAmountMax(), c.start);
    // Each call raises its event exactly once, even when clamping or NaN leaves the health
    // unchanged.
    EXPECT_EQ(damaged, 1);
    EXPECT_EQ(healed, 1);
  }
  HealthBarSystem quiet(10);
  int events = 0;
  quiet.OnDamaged.AddListener(nullptr, "count", [&](HealthBarSystem*) { ++events; });
  quiet.SetHealth(40);  // as it is, unclamped and silent
  EXPECT_EQ(quiet.HealthAmount(), 40);
  EXPECT_EQ(events, 0);
}

// Builds a small scene by hand with the pool of real templates, a camera looking down on the field
// and a HUD canvas for the bars to live in. Time moves only through Frame and Run.
class BarsTest : public ::testing::Test {
 protected:
  static constexpr float kStep = 1.0f / 32.0f;

  void SetUp() override {
    mg::Log::SetStderr(false);
    // The services keep plain pointers to the fixture's clock and random source, so both must
    // outlive the scene.
    mg::Services s;
    s.clock = &clock_;
    s.random = &random_;
    scene_ = std::make_unique<mg::Scene>(s);
    sceneCurrent_.emplace(*scene_);
    pool_ = scene_->CreateObject("MyPool")->AddComponent<mg::Pool>("MyPool");
    BattleUiTemplates::Register(*pool_);

    mg::GameObject* camObject = scene_->CreateObject("Main Camera");
    camObject->transform().localPosition = {0, 14, -10.5f};
    // From a height of 14 this direction meets the ground at z = -10.5 + 10.9 = 0.4.
    camObject->transform().localRotation = mg::Quat::LookRotation(mg::Vec3{0, -14, 10.9f});
    cam_ = camObject->AddComponent<mg::Camera>();

    // Created inactive and switched on last, so that the manager has its camera and canvas before
    // the HUD goes live.
    mg::GameObject* hud = scene_->CreateObject("HUD", nullptr, false);
    hud->AddComponent<mg::Canvas>();
    hud->AddComponent<mg::RectTransform>()->StretchOverParent();
    ui_ = hud->AddComponent<UIManager>();
    ui_->mainCam = cam_;
    ui_->canvas = &hud->transform();
    hud->SetActive(true);
  }
  void TearDown() override {
    scene_.reset();
    // The log setting is global to the process, so it is put back for the tests that follow.
    mg::Log::SetStderr(true);
  }

  // A bar as a unit makes one: spawned into the canvas, then initialised.
  HealthBarFade* Bar(int hp, bool skill = false, const char* name = BattleUiTemplates::kHpBar) {
    mg::GameObject* go = pool_->Spawn(name);
    // With false the bar keeps its local placement instead of being adjusted to hold its world
    // position.
    go->transform().SetParent(ui_->canvas, false);
    auto* bar = go->GetComponent<HealthBarFade>();
    bar->Init(hp, true, skill);
    return bar;
  }
  void Frame(int n = 1) {
    for (int i = 0; i < n; ++i) scene_->Tick();
  }
  // Rounds to whole frames: 0.25 s is exactly 8, while 0.3 s is 9.6 steps and so runs 10.
  void Run(float seconds) { Frame(static_cast<int>(std::lround(seconds / kStep))); }
  // The flash is read as the alpha of the inner bar image, where 0 means that nothing is seen of
  // it.
  static float Flash(const HealthBarFade* bar) { return bar->_innerHpBar->color.a; }

  mg::SteppedClock clock_{kStep};
  mg::Random random_{11};
  std::unique_ptr<mg::Scene> scene_;
  std::optional<mg::Scene::MakeCurrent> sceneCurrent_;  // ends before the scene does
  mg::Pool* pool_ = nullptr;
  mg::Camera* cam_ = nullptr;
  UIManager* ui_ = nullptr;
};

TEST_F(BarsTest, BarsGrowWithHitPointsUpToOneAndAHalf) {
  struct Case {
    int hp;
    bool scaleByHp;
    float scale;
  };
  // The scale is hit points over 15, held at 1.5: 22 gives about 1.47 and still fits, while 23
  // would give 1.53 and is cut. A negative count also ends at 1.5, and 0 shrinks the bar to
  // nothing.
  const Case cases[] = {
      {15, true, 1.0f}, {9, true, 0.6f},   {30, true, 1.5f}, {22, true, 22.0f / 15.0f},
      {23, true, 1.5f}, {0, true, 0.0f},   {-30, true, 1.5f}, {30, false, 1.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.hp);
    mg::GameObject* go = pool_->Spawn(BattleUiTemplates::kHpBarRed);
    auto* bar = go->GetComponent<HealthBarFade>();
    bar->Init(c.hp, c.scaleByHp, false);
    EXPECT_FLOAT_EQ(bar->scale(), c.scale);
    EXPECT_EQ(go->transform().localScale, mg::Vec3::One() * bar->scale());
    // Returned after each row so that the next can reuse it; the last row must then get back to 1
    // after a scale of 1.5.
    pool_->Despawn(go);
  }
}

TEST_F(BarsTest, AHitSlidesTheBarDownAndFlashesIt) {
  HealthBarFade* bar = Bar(30);
  Run(0.25f);
  // The slide and flash below only mean something from a full, clear bar.
  ASSERT_EQ(bar->healthValue(), 1.0f);
  ASSERT_EQ(Flash(bar), 0.0f);

  bar->Damaged(10);
  // The count changes at once; only the picture takes time to follow.
  EXPECT_EQ(bar->Health(), 20);
  // Two frames, about 0.06 s, land in the middle of both tweens.
  Frame(2);
  EXPECT_GT(Flash(bar), 0.0f);
  EXPECT_GT(bar->healthValue(), 2.0f / 3.0f);
  EXPECT_LT(bar->healthValue(), 1.0f);
  Run(0.25f);
  EXPECT_FLOAT_EQ(bar->healthValue(), 2.0f / 3.0f);
  EXPECT_EQ(Flash(bar), 0.0f) << "flashes back to clear";
}

TEST_F(BarsTest, ASecondHitJumpsTheFirstToItsEndBeforeStartingItsOwn) {
  HealthBarFade* bar = Bar(30);
  Run(0.25f);
  bar->Damaged(10);
  Frame(2);  // mid-slide, mid-flash
  // Were the first slide merely dropped, the bar would stay between 1 and 2/3; were it left
  // running, two tweens would drive one value.
  bar->Damaged(10);
  // The first slide and its whole flash (out and back) are over; the second has not moved yet.
  EXPECT_FLOAT_EQ(bar->healthValue(), 2.0f / 3.0f);
  EXPECT_EQ(Flash(bar), 0.0f);
  Frame();
  EXPECT_GT(Flash(bar), 0.0f);
  Run(0.25f);
  EXPECT_FLOAT_EQ(bar->healthValue(), 1.0f / 3.0f);
  // Shows that the first hit's tweens were really finished and did not linger beside the second's.
  EXPECT_EQ(scene_->tweens().ActiveTweenCount(), 0);
}

TEST_F(BarsTest, AnEmptyBarNeitherFlashesNorGoesBelowZero) {
  struct Case {
    const char* name;
    int hp;
    float damage;
  };
  const Case cases[] = {
      {"a killing blow", 30, 30},
      {"more than the health", 30, 1000},
      {"a bar of maximum 0", 0, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HealthBarFade* bar = Bar(c.hp);
    Run(0.25f);
    bar->Damaged(c.damage);
    // Looks at every frame of the quarter second, because a flash that came and went would be
    // missed by one check at the end.
    for (int i = 0; i < 8; ++i) {
      Frame();
      EXPECT_EQ(Flash(bar), 0.0f);
    }
    EXPECT_EQ(bar->healthValue(), 0.0f);
    EXPECT_EQ(bar->healthSystem->HealthAmount(), 0.0f);
    pool_->Despawn(bar->gameObject);
  }
}

TEST_F(BarsTest, TheIntegerCopyMovesByTruncatedAmountsAndIsNotClamped) {
  // The bar keeps two counts: the clamped one in its health system and this integer, which is
  // allowed to leave the range from 0 to the maximum.
  struct Case {
    const char* name;
    bool heal;
    float amount;
    int32_t expected;  // from 30
  };
  // 45.5 is cut to 45, so 30 - 45 = -15. In the huge rows the result itself is held at the limit;
  // holding only the amount at 2147483647 would give -2147483617 instead.
  const Case cases[] = {
      {"7.9 takes 7", false, 7.9f, 23},
      {"a hit past 0 goes negative", false, 45.5f, -15},
      {"a heal past the maximum goes above it", true, 12.5f, 42},
      {"NaN moves nothing", false, kNaN, 30},
      {"a huge hit holds at the 32-bit limit", false, 1e12f, std::numeric_limits<int32_t>::min()},
      {"a huge heal holds at the 32-bit limit", true, 1e12f, std::numeric_limits<int32_t>::max()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HealthBarFade* bar = Bar(30);
    if (c.heal) bar->Heal(c.amount);
    else bar->Damaged(c.amount);
    EXPECT_EQ(bar->Health(), c.expected);
    pool_->Despawn(bar->gameObject);
  }
}

TEST_F(BarsTest, SetCurrentHpResetsBothCopiesAndShowsTheFraction) {
  HealthBarFade* bar = Bar(40);
  // Leaves both counts at 10 and a slide towards a quarter under way, which the call below must
  // override.
  bar->Damaged(30);
  bar->SetCurrentHp(30);
  EXPECT_EQ(bar->Health(), 30);
  EXPECT_EQ(bar->healthSystem->HealthAmount(), 30);
  Run(0.25f);
  // 30 of 40 is 0.75, and it must still stand once the hit's slide would have ended.
  EXPECT_FLOAT_EQ(bar->healthValue(), 0.75f);
}

TEST_F(BarsTest, TheSkillSliderShowsTheCooldownClampedToZeroAndOne) {
  // Two bars from one template are alive together, so showing the slider on one must not show it
  // on the other.
  HealthBarFade* withSkill = Bar(20, true);
  HealthBarFade* without = Bar(20, false);
  EXPECT_TRUE(withSkill->_skillSlider->gameObject->activeSelf());
  EXPECT_FALSE(without->_skillSlider->gameObject->activeSelf());
  struct Case {
    float amount, shown;
  };
  // NaN reads as an empty slider, and the last row shows that the slider still works after it.
  const Case cases[] = {{0.4f, 0.4f}, {1.7f, 1.0f}, {-0.2f, 0.0f}, {kNaN, 0.0f}, {1.0f, 1.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.amount);
    withSkill->UpdateSkillSlider(c.amount);
    EXPECT_EQ(withSkill->skillValue(), c.shown);
  }
}

TEST_F(BarsTest, FadesRunOnceAndAFadeOutCanBeUndone) {
  HealthBarFade* bar = Bar(20);
  bar->FadeIn(0.3f);
  // The alpha drops to 0 in the call itself, before a frame has passed.
  EXPECT_EQ(bar->alpha(), 0.0f);
  Run(0.125f);
  const float midway = bar->alpha();
  EXPECT_GT(midway, 0.0f);
  bar->FadeIn(0.3f);  // already fading in: nothing restarts
  EXPECT_EQ(bar->alpha(), midway);
  // Together with the 0.125 s above this passes the 0.3 s of the first fade; a restarted one would
  // not have finished.
  Run(0.25f);
  EXPECT_EQ(bar->alpha(), 1.0f);

  int actions = 0;
  bar->FadeOut(0.2f, [&] { ++actions; });
  EXPECT_EQ(actions, 1) << "the action runs at once";
  bar->FadeOut(0.2f, [&] { ++actions; });
  EXPECT_EQ(actions, 1) << "a second fade-out is ignored, action and all";
  Run(0.25f);
  EXPECT_EQ(bar->alpha(), 0.0f);
  bar->FadeIn(0.2f);
  Run(0.25f);
  EXPECT_EQ(bar->alpha(), 1.0f);
  // Each fade clears the other's mark, which is what lets a bar fade in again after fading out.
  EXPECT_TRUE(bar->isFadeIn());
  EXPECT_FALSE(bar->isFadeOut());
}

TEST_F(BarsTest, AReusedBarStartsAfreshButKeepsItsFadeMarks) {
  HealthBarFade* bar = Bar(30, true);
  bar->FadeIn(0.3f);
  Run(0.5f);
  // From here the bar is left as untidy as possible: skill slider raised, health slide and flash
  // both unfinished.
  bar->UpdateSkillSlider(0.8f);
  bar->Damaged(25);
  Frame(2);
  mg::GameObject* go = bar->gameObject;
  pool_->Despawn(go);

  HealthBarFade* again = Bar(9, false);
  // The rest only tests reuse if the pool hands back the very same bar.
  ASSERT_EQ(again, bar);
  EXPECT_EQ(again->Health(), 9);
  EXPECT_EQ(again->healthValue(), 1.0f);
  EXPECT_EQ(again->skillValue(), 0.0f);
  EXPECT_FALSE(again->_skillSlider->gameObject->activeSelf());
  EXPECT_FLOAT_EQ(again->scale(), 0.6f);
  // Still marked as faded in: a new FadeIn does not fade it again.
  again->FadeIn(0.3f);
  // A fade that really started would have set the alpha to 0 at once.
  EXPECT_EQ(again->alpha(), 1.0f);
  // Long enough for the old hit's tweens to have run out; any that survived the return to the pool
  // would pull the slider down or light the flash.
  Run(0.5f);
  EXPECT_EQ(Flash(again), 0.0f);
  EXPECT_EQ(again->healthValue(), 1.0f);
}

TEST_F(BarsTest, ABarFollowsItsPointThroughTheMainCamera) {
  mg::GameObject* unit = scene_->CreateObject("Unit");
  unit->transform().localPosition = {1, 0.8f, 2};
  HealthBarFade* bar = Bar(20);
  auto* follow = bar->gameObject->GetComponent<UIObjectFollow3DObj>();
  ASSERT_NE(follow, nullptr);
  // The target is kept as a handle, so the bar can outlast the unit it follows.
  follow->target = unit->handle();

  // Half a unit above the target is the offset the template comes with; this test does not set it
  // for the bar.
  auto expected = [&] {
    mg::Vec3 s = cam_->WorldToScreenPoint(unit->transform().position() + mg::Vec3{0, 0.5f, 0});
    return mg::Vec2{s.x, s.y};
  };
  // The steps add up: x and z go from (1, 2) to (-1, 3) and then (-0.5, 0). The zero step checks
  // the starting place.
  for (mg::Vec3 step : {mg::Vec3{0, 0, 0}, mg::Vec3{-2, 0, 1}, mg::Vec3{0.5f, 0, -3}}) {
    unit->transform().localPosition = unit->transform().localPosition + step;
    Frame();
    EXPECT_NEAR(bar->screenPosition().x, expected().x, 0.01f);
    EXPECT_NEAR(bar->screenPosition().y, expected().y, 0.01f);
  }

  // Once the unit is gone the bar stays where it was.
  const mg::Vec2 last = bar->screenPosition();
  scene_->Destroy(unit);
  // More than one frame, so the bar also updates after the unit has really gone.
  Frame(3);
  EXPECT_EQ(bar->screenPosition(), last);

  // A scene object rather than a widget goes to the world point itself.
  mg::GameObject* marker = scene_->CreateObject("Marker");
  auto* worldFollow = marker->AddComponent<UIObjectFollow3DObj>();
  mg::GameObject* other = scene_->CreateObject("Other");
  other->transform().localPosition = {3, 0, 3};
  worldFollow->target = other->handle();
  worldFollow->isUIObject = false;
  worldFollow->offsetY = 2;
  Frame(2);
  // No camera is involved here: the target at (3, 0, 3) plus an offset of 2 in height.
  EXPECT_EQ(marker->transform().position(), (mg::Vec3{3, 2, 3}));
}

TEST_F(BarsTest, AFloatingTextStartsBesideItsSpotRisesAndGoesBackAfterASecond) {
  // Same seed as the scene's source, so these two draws foretell the ones made by the two spawns.
  // An extra draw anywhere before a spawn, or another range, would break the match.
  mg::Random probe(11);
  const int r = probe.Range(-50, 50);
  const int r2 = probe.Range(-50, 50);

  mg::GameObject* go = pool_->Spawn(BattleUiTemplates::kHpText);
  auto* text = go->GetComponent<HpText>();
  ASSERT_NE(text, nullptr);
  mg::Transform& t = text->hpText->transform();
  EXPECT_EQ(t.localPosition, (mg::Vec3{static_cast<float>(-r), 0, 0}));
  EXPECT_EQ(text->_cvGroup->alpha, 0.0f);
  // The three runs take 10, 6 and 16 frames, exactly one second in all, so the rise ends on the
  // last of them.
  Run(0.3f);
  EXPECT_EQ(text->_cvGroup->alpha, 1.0f);
  Run(0.2f);
  EXPECT_FLOAT_EQ(t.localScale.x, 1.2f);
  Run(0.5f);
  EXPECT_FLOAT_EQ(t.localPosition.y, 200.0f);
  EXPECT_EQ(t.localPosition.x, static_cast<float>(-r));
  // A little slack beyond the second for the timer to return the text to the pool.
  Frame(2);
  EXPECT_FALSE(go->activeSelf()) << "its template ends it after about a second";
  EXPECT_EQ(pool_->CountsOf(BattleUiTemplates::kHpText), (mg::Pool::Counts{0, 1}));

  // Reused: a new draw, from the bottom again, fading in again.
  ASSERT_EQ(pool_->Spawn(BattleUiTemplates::kHpText), go);
  EXPECT_EQ(t.localPosition, (mg::Vec3{static_cast<float>(-r2), 0, 0}));
  EXPECT_EQ(text->_cvGroup->alpha, 0.0f);
}

TEST_F(BarsTest, BarsNeverEndByTimerAndTakeNoPresses) {
  for (const char* name : {BattleUiTemplates::kHpBar, BattleUiTemplates::kHpBarRed}) {
    SCOPED_TRACE(name);
    HealthBarFade* bar = Bar(10, true, name);
    EXPECT_FALSE(bar->canvasGroup->blocksRaycasts);
    // A time of zero or less means no timer, as the ten seconds below confirm.
    EXPECT_LE(bar->gameObject->GetComponent<AutoDestroy>()->TimeDestroy(), 0.0f);
    EXPECT_TRUE(bar->stars.empty());
  }
  Run(10);
  EXPECT_EQ(pool_->CountsOf(BattleUiTemplates::kHpBar).active, 1);
  EXPECT_EQ(pool_->CountsOf(BattleUiTemplates::kHpBarRed).active, 1);
}

}  // namespace
