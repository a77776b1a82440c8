/*
 * Runs trails, lines, particle effects, renderers and tweens inside a real scene and checks their
 * state after a set number of frames. The fixture's clock moves 0.125 s per tick, so a time in a
 * test turns into a tick count: half a second is four ticks. Each test creates its component on a
 * new object, calls it directly, ticks the scene and compares the result.
 */
#include <gtest/gtest.h>

#include "platform/Clock.h"
#include "platform/Ease.h"
#include "platform/LineRenderer.h"
#include "platform/ParticleEffect.h"
#include "platform/Renderer.h"
#include "platform/Scene.h"
#include "platform/Tween.h"
#include "platform/WeaponTrail.h"

using namespace mg;

namespace {

struct EffectsFixture : ::testing::Test {
  // A power of two, so sums of steps are exact in binary floating point and a fade or burst ends
  // on the expected tick.
  SteppedClock clock{0.125f};
  // The services hold the address of the clock, so the clock must be declared before the scene:
  // members are built in declaration order and destroyed in reverse.
  Scene scene{[this] {
    Services s;
    s.clock = &clock;
    return s;
  }()};
  Scene::MakeCurrent sceneCurrent{scene};

  template <class T>
  T* Make(const char* name = "fx") {
    return scene.CreateObject(name)->AddComponent<T>();
  }

  void Tick(int n = 1) {
    for (int i = 0; i < n; ++i) scene.Tick();
  }
};

using State = WeaponTrail::State;

TEST_F(EffectsFixture, TrailFadesOutOverItsFadeTime) {
  auto* trail = Make<WeaponTrail>();
  EXPECT_EQ(trail->state(), State::Off);
  trail->Activate();
  Tick();
  EXPECT_EQ(trail->state(), State::Emitting);
  EXPECT_FLOAT_EQ(trail->fadeFraction(), 0.0f);

  // Half a second is four ticks: after two the fraction is 0.25 / 0.5 = 0.5, after three 0.75, and
  // the fourth ends the trail.
  trail->StopSmoothly(0.5f);
  EXPECT_EQ(trail->state(), State::Fading);
  Tick(2);
  EXPECT_EQ(trail->state(), State::Fading);
  EXPECT_FLOAT_EQ(trail->fadeFraction(), 0.5f);
  trail->StopSmoothly(10);  // a second stop does not stretch the fade
  Tick();
  EXPECT_FLOAT_EQ(trail->fadeFraction(), 0.75f);
  Tick();
  EXPECT_EQ(trail->state(), State::Off);
  EXPECT_FLOAT_EQ(trail->fadeFraction(), 1.0f);
}

TEST_F(EffectsFixture, TrailEndsAtOnceWithoutAFadeOrWhenItsObjectGoesOff) {
  auto* trail = Make<WeaponTrail>();
  trail->Activate();
  // A fade time of zero ends the trail inside the call, with no tick in between.
  trail->StopSmoothly(0);
  EXPECT_EQ(trail->state(), State::Off);

  trail->Activate();
  trail->StopSmoothly(1);
  Tick();
  trail->Activate();  // a new swing over a fading ribbon
  EXPECT_EQ(trail->state(), State::Emitting);
  trail->gameObject->SetActive(false);
  EXPECT_EQ(trail->state(), State::Off);
  trail->StopSmoothly(1);  // stopping an ended trail does nothing
  EXPECT_EQ(trail->state(), State::Off);
}

TEST_F(EffectsFixture, LineTextureScrollsWithGameTime) {
  auto* line = Make<LineRenderer>();
  line->SetPosition(0, {1, 2, 3});
  line->SetPosition(1, {4, 5, 6});
  line->SetPosition(2, {9, 9, 9});  // a line has two ends only
  EXPECT_EQ(line->GetPosition(1), (Vec3{4, 5, 6}));
  // Writing to index 2 was ignored, and reading it gives a zero vector.
  EXPECT_EQ(line->GetPosition(2), Vec3{});

  // Four ticks are 0.5 s, so -2 a second moves x to -1.
  line->SetScrollSpeed({-2, 0});
  Tick(4);
  EXPECT_FLOAT_EQ(line->textureOffset().x, -1.0f);
  // The offset is summed up frame by frame. Were it speed times total time, x would jump back to 0
  // here.
  line->SetScrollSpeed({0, 1});  // a new speed goes on from where it is
  EXPECT_FLOAT_EQ(line->textureOffset().x, -1.0f);
  Tick(2);
  EXPECT_FLOAT_EQ(line->textureOffset().x, -1.0f);
  EXPECT_FLOAT_EQ(line->textureOffset().y, 0.25f);
  // Setting the offset replaces the sum and scrolling goes on from there: x stays at 0.5 with no
  // speed, y gains one tick of 0.125.
  line->SetTextureOffset({0.5f, 0});
  Tick();
  EXPECT_FLOAT_EQ(line->textureOffset().x, 0.5f);
  EXPECT_FLOAT_EQ(line->textureOffset().y, 0.125f);
}

TEST_F(EffectsFixture, BurstPlaysForItsDurationAndLingersOneLifetime) {
  // Created inactive, so the fields below are in place before activation starts the burst.
  GameObject* go = scene.CreateObject("hit", nullptr, false);
  auto* fx = go->AddComponent<ParticleEffect>();
  fx->looping = false;
  fx->duration = 0.5f;
  fx->startLifetime = 0.25f;
  fx->burstCount = 12;
  fx->emissionRate = 0;
  EXPECT_FALSE(fx->isPlaying());
  go->SetActive(true);  // spawning plays it
  EXPECT_TRUE(fx->isPlaying());
  // 0.375 s is still within the duration. The fourth tick reaches 0.5 s and ends emission, but
  // particles live 0.25 s longer, so the effect stays alive for up to two more ticks.
  Tick(3);
  EXPECT_TRUE(fx->isPlaying());
  EXPECT_FLOAT_EQ(fx->time(), 0.375f);
  Tick();
  EXPECT_FALSE(fx->isPlaying());
  EXPECT_TRUE(fx->isAlive());
  EXPECT_FLOAT_EQ(fx->time(), 0.5f);
  Tick(2);
  EXPECT_FALSE(fx->isAlive());

  go->SetActive(false);  // back to the pool, then out again: a fresh burst
  go->SetActive(true);
  EXPECT_TRUE(fx->isPlaying());
  EXPECT_FLOAT_EQ(fx->time(), 0.0f);
}

TEST_F(EffectsFixture, LoopingEffectPlaysUntilStopped) {
  auto* fx = Make<ParticleEffect>();
  fx->playOnEnable = false;
  fx->duration = 0.5f;
  fx->Play();
  Tick(5);
  EXPECT_TRUE(fx->isPlaying());
  // Five ticks are 0.625 s, less one full cycle of 0.5 s.
  EXPECT_FLOAT_EQ(fx->time(), 0.125f);  // within the second cycle
  // A plain stop ends emission and leaves the living particles to run out; passing true removes
  // them as well.
  fx->Stop();
  EXPECT_FALSE(fx->isPlaying());
  EXPECT_TRUE(fx->isAlive());
  fx->Play();
  fx->Stop(true);
  EXPECT_FALSE(fx->isAlive());
}

TEST_F(EffectsFixture, ParticleCurvesInterpolateBetweenKeys) {
  auto* fx = Make<ParticleEffect>();
  // Without keys the curves give white and size 1.
  EXPECT_EQ(fx->ColorAt(0.5f), Color::White());
  EXPECT_FLOAT_EQ(fx->SizeAt(0.5f), 1.0f);
  fx->colorOverLifetime = {{0, {1, 0, 0, 1}}, {0.5f, {0, 0, 1, 1}}, {1, {0, 0, 1, 0}}};
  fx->sizeOverLifetime = {{0.25f, 2}, {0.75f, 0}};
  // 0.25 lies halfway between the keys at 0 and 0.5, so red and blue are mixed half and half. 0.75
  // lies halfway through the last span, where only alpha falls.
  EXPECT_EQ(fx->ColorAt(0.25f), (Color{0.5f, 0, 0.5f, 1}));
  EXPECT_EQ(fx->ColorAt(0.75f), (Color{0, 0, 1, 0.5f}));
  EXPECT_FLOAT_EQ(fx->SizeAt(0), 2.0f);  // held before the first key
  EXPECT_FLOAT_EQ(fx->SizeAt(0.5f), 1.0f);
  EXPECT_FLOAT_EQ(fx->SizeAt(1), 0.0f);
}

TEST_F(EffectsFixture, RendererFloatsBelongToEachInstance) {
  auto* a = Make<Renderer>("a");
  auto* b = Make<Renderer>("b");
  a->SetFloat("_Opacity", 0.25f);
  a->SetFloat("_Glow", 3);
  // Opacity is kept in the colour's alpha, while other names are stored as floats on the instance;
  // an unset one reads as 0.
  EXPECT_FLOAT_EQ(a->color.a, 0.25f);
  EXPECT_TRUE(a->HasFloat("_Glow"));
  EXPECT_FLOAT_EQ(b->GetFloat("_Opacity"), 1.0f);
  EXPECT_FALSE(b->HasFloat("_Glow"));
  EXPECT_FLOAT_EQ(b->GetFloat("_Glow"), 0.0f);
}

TEST_F(EffectsFixture, OpacityTweensAndStopsWithItsObject) {
  auto* r = Make<Renderer>();
  // The tween takes one second, eight ticks: four ticks end inside it, and twelve are well past
  // its end.
  DOFloat(*r, "_Opacity", 0, 1).SetEase(Ease::Linear);
  Tick(4);
  EXPECT_GT(r->color.a, 0.0f);
  EXPECT_LT(r->color.a, 1.0f);
  Tick(8);
  EXPECT_FLOAT_EQ(r->color.a, 0.0f);

  auto* gone = Make<Renderer>("gone");
  DOFloat(*gone, "_Opacity", 0, 1);
  scene.Destroy(gone->gameObject);
  Tick(10);  // the tween ends without writing to the freed renderer (the sanitizer build watches)
}

}  // namespace
