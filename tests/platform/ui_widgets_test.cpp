/*
 * Checks the slider, the group alpha and the text widget by setting their fields and reading the
 * results straight back, without ticking a frame. Each test gets a new scene from the fixture,
 * kept current for the length of the test, and creates its objects there. The slider's range rules
 * and the text's size tags are tables of cases; the change event and the alpha down the tree are
 * followed step by step on one set of objects.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "platform/Scene.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

using namespace mg;

namespace {

struct WidgetFixture : ::testing::Test {
  // Declared before sceneCurrent, which takes a reference to it: members are built in this order
  // and destroyed in reverse, so the scene outlives its guard.
  Scene scene{Services{}};
  Scene::MakeCurrent sceneCurrent{scene};
};

struct SliderCase {
  const char* name;
  float minValue, maxValue, set, want;
};

TEST_F(WidgetFixture, SliderClampsAndTakesNaNAsZero) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // NaN counts as zero and is then clamped like any number, so in the range 5 to 10 it reads 5.
  // With the ends reversed (1 to 0) the minimum wins.
  const SliderCase cases[] = {
      {"inside", 0, 1, 0.4f, 0.4f},
      {"below", 0, 1, -3, 0},
      {"above", 0, 1, 1.5f, 1},
      {"infinite", 0, 1, std::numeric_limits<float>::infinity(), 1},
      {"NaN", 0, 1, nan, 0},
      {"NaN in a range above zero", 5, 10, nan, 5},
      {"wider range", 0, 30, 12, 12},
      {"range the wrong way round", 1, 0, 0.5f, 1},
  };
  for (const SliderCase& c : cases) {
    SCOPED_TRACE(c.name);
    auto* s = scene.CreateObject("s")->AddComponent<Slider>();
    s->minValue = c.minValue;
    s->maxValue = c.maxValue;
    s->SetValue(c.set);
    EXPECT_FLOAT_EQ(s->value(), c.want);
    // The normalized value is checked for each row, since bad input or a reversed range must not
    // put a NaN into whatever draws the slider.
    EXPECT_FALSE(std::isnan(s->normalizedValue()));
  }
}

TEST_F(WidgetFixture, SliderRaisesItsEventOnlyWhenTheValueChanges) {
  auto* s = scene.CreateObject("s")->AddComponent<Slider>();
  auto* fill = scene.CreateObject("fill")->AddComponent<Image>();
  s->fillImage = fill;
  std::vector<float> seen;
  s->onValueChanged.AddListener(nullptr, "seen", [&](float v) { seen.push_back(v); });
  s->SetValue(0.5f);
  s->SetValue(0.5f);
  s->SetValue(7);     // clamped to 1
  s->SetValue(2);     // still 1: no change
  s->SetValueWithoutNotify(0.25f);
  // Five calls give two events: 0.5, then 7 clamped to 1. The last call changes the value
  // silently, yet the fill image still follows it.
  EXPECT_EQ(seen, (std::vector<float>{0.5f, 1.0f}));
  EXPECT_FLOAT_EQ(fill->fillAmount, 0.25f);

  // A larger range shows the same value as a smaller fraction.
  s->maxValue = 2;
  s->SetValue(1.5f);
  // 1.5 of a range of 2 fills 0.75.
  EXPECT_FLOAT_EQ(fill->fillAmount, 0.75f);
  // Narrowing the range clamps what is read at once.
  s->maxValue = 1;
  EXPECT_FLOAT_EQ(s->value(), 1.0f);
}

TEST_F(WidgetFixture, GroupAlphaMultipliesDownTheTree) {
  GameObject* layer = scene.CreateObject("layer");
  GameObject* panel = scene.CreateObject("panel", &layer->transform());
  GameObject* icon = scene.CreateObject("icon", &panel->transform());
  EXPECT_FLOAT_EQ(CanvasGroup::EffectiveAlpha(*icon), 1);
  layer->AddComponent<CanvasGroup>()->alpha = 0.5f;
  auto* inner = panel->AddComponent<CanvasGroup>();
  inner->alpha = 0.5f;
  // The icon has no group of its own and takes 0.5 * 0.5 from its two ancestors. The layer sees
  // only its own 0.5, as alpha never travels upwards.
  EXPECT_FLOAT_EQ(CanvasGroup::EffectiveAlpha(*icon), 0.25f);
  EXPECT_FLOAT_EQ(CanvasGroup::EffectiveAlpha(*layer), 0.5f);
  inner->alpha = 1.7f;  // an overshooting tween
  // 1.7 counts as 1, leaving the layer's 0.5; unclamped it would be 0.85.
  EXPECT_FLOAT_EQ(CanvasGroup::EffectiveAlpha(*icon), 0.5f);
  inner->alpha = std::numeric_limits<float>::quiet_NaN();
  EXPECT_FLOAT_EQ(CanvasGroup::EffectiveAlpha(*icon), 0);

  EXPECT_TRUE(CanvasGroup::AllowsInteraction(*icon));
  // The panel's group in between still allows interaction: one refusing ancestor is enough.
  layer->GetComponent<CanvasGroup>()->interactable = false;
  EXPECT_FALSE(CanvasGroup::AllowsInteraction(*icon));
}

struct RunsCase {
  const char* name;
  std::string text;
  std::vector<Text::Run> want;
};

TEST_F(WidgetFixture, TextKeepsSizeTagsAndSplitsThemIntoRuns) {
  // Percentages are of fontSize, so 80% of 50 gives 40. A close returns to the enclosing size, not
  // to the base: after the inner one, z is 30 again. A stray close vanishes and the text around it
  // stays one run, and no empty runs are produced.
  const RunsCase cases[] = {
      {"plain", "1.2K", {{"1.2K", 50}}},
      {"percent sizes, never closed", "<size=100%>3/5\n<size=80%>04:59", {{"3/5\n", 50}, {"04:59", 40}}},
      {"absolute size closed", "a<size=20>b</size>c", {{"a", 50}, {"b", 20}, {"c", 50}}},
      {"nested", "<size=30>x<size=10>y</size>z</size>", {{"x", 30}, {"y", 10}, {"z", 30}}},
      {"other tags stay text", "<color=red>x</color>", {{"<color=red>x</color>", 50}}},
      {"broken tags stay text", "<size=big>x<size=", {{"<size=big>x<size=", 50}}},
      {"stray close", "a</size>b", {{"ab", 50}}},
  };
  for (const RunsCase& c : cases) {
    SCOPED_TRACE(c.name);
    auto* t = scene.CreateObject("t")->AddComponent<Text>();
    t->fontSize = 50;
    t->text = c.text;
    // The tags stay in the stored text; only Runs() interprets them.
    EXPECT_EQ(t->text, c.text);
    EXPECT_EQ(t->Runs(), c.want);
  }
}

}  // namespace
