/*
 * Drives a user interface built in code through pointer input and checks which control a press
 * reaches, when it clicks, and how sliders and input fields react. All but one of the tests share
 * a fixture that owns a stepped clock, a scene, an event system and a canvas. Pointer events go
 * into the scene's input, and a Tick has to follow before their effects are checked, while
 * ControlAt and ReachableControls are asked directly for the current state. Rectangles are laid
 * out in canvas units with y running up, but the input and ControlAt take screen pixels with y
 * running down, so points are converted or read from screen rectangles.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/Clock.h"
#include "platform/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiTweens.h"

using namespace mg;

namespace {

// Fills in only the clock and the screen size. The clock goes in as a pointer, so it has to live
// at least as long as the scene that uses it.
Services ServicesFor(Clock* clock, int w, int h) {
  Services s;
  s.clock = clock;
  s.screen = {w, h};
  return s;
}

// A portrait screen at the reference size, so canvas units and pixels differ
// only by the flipped y axis.
struct UiFixture : ::testing::Test {
  // Members are built in this order and destroyed in reverse. The scene is handed the clock's
  // address and sceneCurrent is made from the scene, so reordering them would leave one using
  // another that does not exist yet or is already gone.
  SteppedClock clock;
  Scene scene{ServicesFor(&clock, 1080, 1920)};
  Scene::MakeCurrent sceneCurrent{scene};
  EventSystem* events = nullptr;
  GameObject* canvas = nullptr;

  void SetUp() override {
    events = scene.CreateObject("EventSystem")->AddComponent<EventSystem>();
    canvas = MakeCanvas("HUD", 0);
  }

  GameObject* MakeCanvas(const std::string& name, int order) {
    GameObject* go = scene.CreateObject(name);
    go->AddComponent<Canvas>()->sortingOrder = order;
    go->AddComponent<RectTransform>();
    return go;
  }

  // A rectangle by its bottom-left corner in canvas units, with a raycast image.
  GameObject* Panel(GameObject* parent, const std::string& name, Rect r) {
    GameObject* go = scene.CreateObject(name, &parent->transform());
    auto* rt = go->AddComponent<RectTransform>();
    // With both anchors and the pivot at the parent's bottom-left corner, anchoredPosition is the
    // rectangle's own corner and sizeDelta its full size. Directly under the canvas, {100, 100,
    // 400, 400} therefore covers 100 to 500 on both axes.
    rt->anchorMin = rt->anchorMax = {0, 0};
    rt->pivot = {0, 0};
    rt->anchoredPosition = r.min();
    rt->sizeDelta = r.size();
    go->AddComponent<Image>();
    return go;
  }

  // The image added by Panel is what the pointer hits, and the Button then receives the press. The
  // listener keeps the raw clicks pointer, so the counter must still exist whenever this button is
  // clicked.
  Button* MakeButton(GameObject* parent, const std::string& name, Rect r, int* clicks) {
    auto* b = Panel(parent, name, r)->AddComponent<Button>();
    b->onClick.AddListener(nullptr, "count", [clicks] { ++*clicks; });
    return b;
  }

  // Gives screen pixels, ready for the scene's input or ControlAt, not canvas units.
  static Vec2 Centre(Component* c) { return RectTransform::ScreenRectOf(c->transform()).center(); }

  // Press and release are each followed by a tick, so they are handled in separate frames. A tap
  // therefore costs two frames of the clock, which matters to tests that count frames.
  void Tap(Vec2 at) {
    scene.input().PointerDown(at);
    scene.Tick();
    scene.input().PointerUp(at);
    scene.Tick();
  }
};

TEST_F(UiFixture, LaterSiblingAndHigherCanvasAreOnTop) {
  int under = 0, over = 0, popup = 0;
  Button* a = MakeButton(canvas, "a", {100, 100, 400, 400}, &under);
  Button* b = MakeButton(canvas, "b", {300, 300, 400, 400}, &over);
  // Canvas point (400, 400) lies in both buttons, which span 100 to 500 and 300 to 700. The
  // subtraction turns its height into a screen y measured from the top.
  Vec2 overlap = {400, 1920 - 400};
  EXPECT_EQ(events->ControlAt(overlap), b);
  Tap(overlap);
  EXPECT_EQ(over, 1);
  EXPECT_EQ(under, 0);

  // Later siblings lie on top, so moving b to the start of the list puts it beneath a without
  // changing either rectangle.
  b->transform().SetAsFirstSibling();
  EXPECT_EQ(events->ControlAt(overlap), a);

  // A canvas created earlier but sorted higher still wins.
  GameObject* top = MakeCanvas("POPUPS", 5);
  canvas->GetComponent<Canvas>()->sortingOrder = 0;
  Button* p = MakeButton(top, "p", {350, 350, 100, 100}, &popup);
  EXPECT_EQ(events->ControlAt(overlap), p);
  // An order of -1 drops below the HUD's 0, so the answer goes back to a, which has been the upper
  // HUD button since the reorder.
  top->GetComponent<Canvas>()->sortingOrder = -1;
  EXPECT_EQ(events->ControlAt(overlap), a);
}

TEST_F(UiFixture, BlockingAndPassThroughLayers) {
  int clicks = 0;
  Button* button = MakeButton(canvas, "buy", {100, 100, 200, 200}, &clicks);
  Vec2 at = Centre(button);

  // A plain panel above the button swallows the press.
  GameObject* panel = Panel(canvas, "dim", {0, 0, 1080, 1920});
  EXPECT_EQ(events->ControlAt(at), nullptr);
  scene.input().PointerDown(at);
  scene.Tick();
  // Being over the interface depends on hitting a graphic, not on finding a control: ControlAt
  // gives null at this point and this is still true.
  EXPECT_TRUE(events->IsPointerOverUI());
  scene.input().PointerUp(at);
  scene.Tick();
  EXPECT_EQ(clicks, 0);

  // A group that stops blocking lets the press through to the button below.
  auto* group = panel->AddComponent<CanvasGroup>();
  group->blocksRaycasts = false;
  EXPECT_EQ(events->ControlAt(at), button);
  Tap(at);
  EXPECT_EQ(clicks, 1);

  // So do labels (no raycast by default), disabled images and inactive objects.
  group->blocksRaycasts = true;
  // Blocking was switched back on just before, so only the disabled image can explain why the
  // press now gets through.
  panel->GetComponent<Image>()->SetEnabled(false);
  GameObject* label = scene.CreateObject("label", &canvas->transform());
  label->AddComponent<RectTransform>()->StretchOverParent();
  label->AddComponent<Text>()->text = "covering everything";
  EXPECT_EQ(events->ControlAt(at), button);
  // Enabling the image again leaves the inactive object as the one reason the panel no longer
  // blocks.
  panel->GetComponent<Image>()->SetEnabled(true);
  panel->SetActive(false);
  EXPECT_EQ(events->ControlAt(at), button);

  // Nothing under the pointer: not over the user interface.
  Vec2 empty = {1000, 100};
  // Screen y 100 is canvas y 1820, far above the button, and neither the inactive panel nor the
  // label counts as a hit there.
  scene.input().PointerDown(empty);
  scene.Tick();
  EXPECT_FALSE(events->IsPointerOverUI());
}

TEST_F(UiFixture, PressReachesTheNearestControlAboveTheHitGraphic) {
  int clicks = 0;
  Button* button = MakeButton(canvas, "fight", {100, 100, 300, 150}, &clicks);
  GameObject* icon = Panel(button->gameObject, "icon", {10, 10, 50, 50});
  GameObject* caption = scene.CreateObject("caption", &icon->transform());
  caption->AddComponent<RectTransform>()->StretchOverParent();
  // Raycasts are turned on so that the caption, lying over the icon, is what gets hit. The search
  // for a control then has to climb past caption and icon to reach the button two levels up.
  caption->AddComponent<Text>()->raycastTarget = true;
  Vec2 onIcon = Centre(icon->GetComponent<Image>());
  EXPECT_EQ(events->ControlAt(onIcon), button);
  Tap(onIcon);
  EXPECT_EQ(clicks, 1);
}

// Lambdas without captures convert to this plain function pointer. A case can hold no state of its
// own, so it is given both the button and its layer and alters whichever it needs.
struct BlockedCase {
  const char* name;
  void (*block)(Button* top, GameObject* layer);
};

TEST_F(UiFixture, NotInteractableControlsIgnorePressesAndStillCoverWhatIsBelow) {
  const BlockedCase cases[] = {
      {"button not interactable", [](Button* b, GameObject*) { b->interactable = false; }},
      {"group above not interactable",
       [](Button*, GameObject* layer) { layer->AddComponent<CanvasGroup>()->interactable = false; }},
  };
  for (const BlockedCase& c : cases) {
    SCOPED_TRACE(c.name);
    GameObject* layer = scene.CreateObject("layer", &canvas->transform());
    int below = 0, top = 0;
    // Placed first among the siblings, this button sits under the layer at the same spot as the
    // one inside it. A null from ControlAt then shows that the blocked button still takes the hit
    // instead of letting it fall through to this one.
    MakeButton(canvas, "below", {100, 100, 200, 200}, &below)->transform().SetAsFirstSibling();
    Button* b = MakeButton(layer, "top", {100, 100, 200, 200}, &top);
    c.block(b, layer);
    Vec2 at = Centre(b);
    EXPECT_EQ(events->ControlAt(at), nullptr);
    Tap(at);
    EXPECT_EQ(top, 0);
    EXPECT_EQ(below, 0);
    scene.Destroy(layer);
    scene.Tick();
  }
}

TEST_F(UiFixture, AGroupTakesNoPressesWhileItHoldsARunningTransition) {
  int clicks = 0;
  GameObject* layer = scene.CreateObject("layer", &canvas->transform());
  auto* group = layer->AddComponent<CanvasGroup>();
  Button* b = MakeButton(layer, "fight", {100, 100, 200, 200}, &clicks);
  const Vec2 at = Centre(b);
  EXPECT_FALSE(events->TransitionRunning());

  // Held for half a second (30 frames): pressed, listed, or released on, it does nothing.
  group->HoldDuring(DOFade(*group, 0.5f, 0.5f).id());
  EXPECT_TRUE(events->TransitionRunning());
  EXPECT_EQ(events->ControlAt(at), nullptr);
  EXPECT_TRUE(events->ReachableControls().empty());
  Tap(at);
  EXPECT_EQ(clicks, 0);
  // The tap above has already used two frames, so 32 have passed when this loop ends, enough for
  // the 30-frame fade.
  for (int i = 0; i < 30; ++i) scene.Tick();
  EXPECT_FALSE(events->TransitionRunning());
  EXPECT_EQ(events->ControlAt(at), b);
  Tap(at);
  EXPECT_EQ(clicks, 1);

  // A press that began at rest does not click when released inside a transition.
  scene.input().PointerDown(at);
  scene.Tick();
  group->HoldDuring(DOFade(*group, 1.0f, 0.5f).id());
  scene.input().PointerUp(at);
  scene.Tick();
  EXPECT_EQ(clicks, 1);

  // Killing the held tween ends the transition at once; a null or ended one holds nothing.
  Tween& longFade = DOFade(*group, 0.0f, 10.0f);
  group->HoldDuring(longFade.id());
  // An empty id must leave the running hold in place rather than clear it.
  group->HoldDuring(TweenId{});
  // The earlier half-second fade runs out within these 30 frames, while longFade lasts 600, so a
  // hold that is still there afterwards comes from longFade.
  for (int i = 0; i < 30; ++i) scene.Tick();
  EXPECT_TRUE(group->inTransition());
  longFade.Kill();
  EXPECT_FALSE(group->inTransition());
  EXPECT_FALSE(events->TransitionRunning());
  EXPECT_EQ(events->ControlAt(at), b);

  // An inactive layer is not in the way of anything.
  group->HoldDuring(DOFade(*group, 1.0f, 10.0f).id());
  // The new hold has ten seconds left, so the false result below comes from the layer being
  // inactive and not from the fade ending.
  layer->SetActive(false);
  EXPECT_FALSE(events->TransitionRunning());
}

TEST_F(UiFixture, ButtonClicksOnReleaseOverTheSameButtonOnly) {
  int a = 0, b = 0;
  Vec2 onA = Centre(MakeButton(canvas, "a", {100, 100, 200, 200}, &a));
  Vec2 onB = Centre(MakeButton(canvas, "b", {500, 100, 200, 200}, &b));
  Vec2 nowhere = {1000, 50};

  scene.input().PointerDown(onA);
  scene.Tick();
  EXPECT_EQ(a, 0) << "a press alone does not click";
  scene.input().PointerMove(nowhere);
  scene.Tick();
  scene.input().PointerMove(onA);
  scene.Tick();
  scene.input().PointerUp(onA);
  scene.Tick();
  EXPECT_EQ(a, 1) << "leaving and coming back before release still clicks";

  // Two ways to release over b without having pressed it: starting on a, and starting on empty
  // space. A press belongs to the place where it began, so neither counter moves.
  scene.input().PointerDown(onA);
  scene.Tick();
  scene.input().PointerUp(onB);
  scene.Tick();
  scene.input().PointerDown(nowhere);
  scene.Tick();
  scene.input().PointerUp(onB);
  scene.Tick();
  EXPECT_EQ(a, 1);
  EXPECT_EQ(b, 0);

  // Down and up within one frame is a tap.
  scene.input().PointerDown(onB);
  // No tick separates the two events, so both have to be kept until a single Tick handles them.
  // Remembering only the latest pointer state would lose the tap.
  scene.input().PointerUp(onB);
  scene.Tick();
  EXPECT_EQ(b, 1);
}

TEST_F(UiFixture, ButtonHiddenOrDisabledBetweenPressAndReleaseDoesNotClick) {
  int clicks = 0;
  Button* b = MakeButton(canvas, "claim", {100, 100, 200, 200}, &clicks);
  Vec2 at = Centre(b);
  scene.input().PointerDown(at);
  scene.Tick();
  b->interactable = false;
  scene.input().PointerUp(at);
  scene.Tick();
  // Made interactable again so that the second half tests hiding alone.
  b->interactable = true;
  scene.input().PointerDown(at);
  scene.Tick();
  // The button is active again by the time of release, so a check made only at that moment would
  // still click. The press has to be dropped when the object is deactivated.
  b->gameObject->SetActive(false);
  b->gameObject->SetActive(true);
  scene.input().PointerUp(at);
  scene.Tick();
  EXPECT_EQ(clicks, 0);
}

struct WindowCase {
  const char* name;
  int width, height;
};

// Stands outside the fixture because each window size gets a scene of its own, while the fixture's
// screen is fixed at 1080 × 1920.
TEST(UiScreenTest, ButtonRectAndPressFollowTheWindowSize) {
  // Bottom-left corner (100, 200) and size 300 × 100 in canvas units.
  const WindowCase cases[] = {{"portrait", 1080, 1920}, {"landscape", 1920, 1080}, {"odd", 1001, 777}};
  for (const WindowCase& c : cases) {
    SCOPED_TRACE(c.name);
    SteppedClock clock;
    Scene scene{ServicesFor(&clock, c.width, c.height)};
    Scene::MakeCurrent sceneCurrent{scene};
    auto* events = scene.CreateObject("EventSystem")->AddComponent<EventSystem>();
    GameObject* root = scene.CreateObject("HUD");
    root->AddComponent<Canvas>();
    GameObject* go = scene.CreateObject("b", &root->transform());
    auto* rt = go->AddComponent<RectTransform>();
    rt->anchorMin = rt->anchorMax = rt->pivot = {0, 0};
    rt->anchoredPosition = {100, 200};
    rt->sizeDelta = {300, 100};
    go->AddComponent<Image>();
    int clicks = 0;
    go->AddComponent<Button>()->onClick.AddListener(nullptr, "n", [&] { ++clicks; });

    float w = static_cast<float>(c.width), h = static_cast<float>(c.height);
    // The canvas is scaled to fit whole and then centred. For 1920 × 1080 the scale is min(1.778,
    // 0.5625) = 0.5625, which uses 607.5 pixels of the width and makes left 656.25, so the button
    // starts at 656.25 + 56.25 = 712.5.
    float s = std::min(w / 1080, h / 1920);
    float left = (w - 1080 * s) / 2, bottom = (h - 1920 * s) / 2;
    Rect r = rt->GetScreenRect();
    EXPECT_NEAR(r.x, left + 100 * s, 1e-2f);
    // 300 is the button's top edge in canvas units, 200 + 100. Screen y grows downward, so the top
    // edge gives the rectangle's y: 1080 - 0 - 168.75 = 911.25 in landscape.
    EXPECT_NEAR(r.y, h - bottom - 300 * s, 1e-2f);
    EXPECT_NEAR(r.width, 300 * s, 1e-2f);
    EXPECT_NEAR(r.height, 100 * s, 1e-2f);

    scene.input().PointerDown(r.center());
    scene.input().PointerUp(r.center());
    scene.Tick();
    EXPECT_EQ(clicks, 1);
    // Just outside its left edge reaches nothing.
    EXPECT_EQ(events->ControlAt({r.x - 1, r.center().y}), nullptr);
  }
}

// Each button after the first is left out for its own reason: lying under a later sibling, alpha
// 0, zero scale, a place beyond the 1080-wide screen, being inactive, or not being interactable.
// The cover spans x 150 to 450 and y 0 to 300, so it misses both plain and the slider at height
// 500.
TEST_F(UiFixture, ReachableControlsAreTheVisibleUncoveredOnes) {
  int n = 0;
  Button* plain = MakeButton(canvas, "plain", {0, 0, 100, 100}, &n);
  MakeButton(canvas, "covered", {200, 0, 100, 100}, &n);
  Panel(canvas, "cover", {150, 0, 300, 300});
  Button* faded = MakeButton(canvas, "faded", {500, 0, 100, 100}, &n);
  faded->gameObject->AddComponent<CanvasGroup>()->alpha = 0;
  Button* collapsed = MakeButton(canvas, "collapsed", {600, 0, 100, 100}, &n);
  collapsed->transform().localScale = {0, 0, 0};
  MakeButton(canvas, "offscreen", {3000, 0, 100, 100}, &n);
  Button* hidden = MakeButton(canvas, "hidden", {700, 0, 100, 100}, &n);
  hidden->gameObject->SetActive(false);
  auto* slider = Panel(canvas, "volume", {0, 500, 400, 50})->AddComponent<Slider>();
  Button* dead = MakeButton(canvas, "dead", {800, 0, 100, 100}, &n);
  dead->interactable = false;

  std::vector<Selectable*> reach = events->ReachableControls();
  // The slider shows that the list holds other selectables besides buttons, and comparing whole
  // vectors pins down the order as well.
  EXPECT_EQ(reach, (std::vector<Selectable*>{plain, slider}));
}

TEST_F(UiFixture, SliderFollowsPressAndDragAcrossItsWidth) {
  auto* slider = Panel(canvas, "volume", {100, 100, 400, 50})->AddComponent<Slider>();
  std::vector<float> seen;
  slider->onValueChanged.AddListener(nullptr, "seen", [&](float v) { seen.push_back(v); });
  Rect r = RectTransform::ScreenRectOf(slider->transform());
  float y = r.center().y;

  // The rectangle is 400 pixels wide, so a press 100 pixels in gives 100 / 400 = 0.25, and the
  // later move to 300 gives 0.75.
  scene.input().PointerDown({r.x + 100, y});
  scene.Tick();
  EXPECT_FLOAT_EQ(slider->value(), 0.25f);
  scene.input().PointerMove({r.x + 300, y});
  scene.Tick();
  EXPECT_FLOAT_EQ(slider->value(), 0.75f);
  scene.input().PointerMove({r.x + 900, y});  // dragging past the end keeps it at the end
  scene.Tick();
  scene.input().PointerMove({r.x + 950, y});
  scene.Tick();
  EXPECT_FLOAT_EQ(slider->value(), 1.0f);
  scene.input().PointerUp({r.x + 950, y});
  scene.Tick();
  // The second move past the end leaves the value at 1.0 and the release changes nothing, so
  // neither adds an entry: listeners hear of changes, not of pointer events.
  EXPECT_EQ(seen, (std::vector<float>{0.25f, 0.75f, 1.0f}));

  // A drag that started elsewhere does not move it.
  scene.input().PointerDown({1000, 100});
  scene.Tick();
  // A drag to this point would set 10 / 400 = 0.025, so a value still at 1.0 shows that the press
  // decides which control is dragged.
  scene.input().PointerMove({r.x + 10, y});
  scene.Tick();
  EXPECT_FLOAT_EQ(slider->value(), 1.0f);
}

TEST_F(UiFixture, InputFieldFocusesOnPressAndEndsEditWhenPressedElsewhere) {
  GameObject* go = Panel(canvas, "_setLevelInput", {100, 100, 400, 80});
  auto* field = go->AddComponent<InputField>();
  // Text takes no raycasts by default, so a press lands on the panel's image and reaches the
  // field.
  auto* shown = scene.CreateObject("Text", &go->transform())->AddComponent<Text>();
  field->textComponent = shown;
  std::vector<std::string> log;
  field->onValueChanged.AddListener(nullptr, "v", [&](std::string s) { log.push_back("value:" + s); });
  field->onEndEdit.AddListener(nullptr, "e", [&](std::string s) { log.push_back("end:" + s); });
  field->onSubmit.AddListener(nullptr, "s", [&](std::string s) { log.push_back("submit:" + s); });

  field->AppendText("9");  // not focused: ignored
  Tap(Centre(field));
  ASSERT_TRUE(field->isFocused());
  EXPECT_EQ(events->focusedField(), field);
  field->AppendText("12");
  field->AppendText("x");
  field->Backspace();
  EXPECT_EQ(shown->text, "12");
  Tap({1000, 1800});
  EXPECT_FALSE(field->isFocused());
  EXPECT_EQ(events->focusedField(), nullptr);

  Tap(Centre(field));
  field->AppendText("3");
  field->Submit();
  // Value events carry the whole text and are sent for Backspace too; the 9 typed without focus
  // left no entry. Pressing elsewhere gives an end without a submit, and the text survives until
  // the next focus, so adding 3 makes 123. Submit reports the end of the edit before the submit
  // itself.
  EXPECT_EQ(log, (std::vector<std::string>{"value:12", "value:12x", "value:12", "end:12", "value:123",
                                           "end:123", "submit:123"}));
  field->interactable = false;
  Tap(Centre(field));
  EXPECT_FALSE(field->isFocused());
}

}  // namespace
