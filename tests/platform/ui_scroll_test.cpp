// The grid layout and the scroll view: placement, clipping of presses, the
// press that turns into a scroll, and the glide after a flick.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Clock.h"
#include "platform/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/GridLayout.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"

using namespace mg;

namespace {

// A screen at the reference size: one canvas unit is one pixel (y flipped).
// A 600 x 400 viewport at canvas (240, 760) holds a three-column grid of
// nine 180 x 180 buttons with 20 between them: three rows of 200, the last
// one below the viewport's bottom edge.
struct ScrollFixture : ::testing::Test {
  SteppedClock clock{0.02f};
  Scene scene{[this] {
    Services s;
    s.clock = &clock;
    s.screen = {1080, 1920};
    return s;
  }()};
  Scene::MakeCurrent sceneCurrent{scene};
  ScrollRect* view = nullptr;
  GridLayout* grid = nullptr;
  std::vector<GameObject*> cells;
  std::vector<int> clicks = std::vector<int>(9, 0);

  void SetUp() override {
    scene.CreateObject("EventSystem")->AddComponent<EventSystem>();
    GameObject* canvas = scene.CreateObject("Canvas");
    canvas->AddComponent<Canvas>();
    canvas->AddComponent<RectTransform>();
    GameObject* port = scene.CreateObject("viewport", &canvas->transform());
    auto* rt = port->AddComponent<RectTransform>();
    rt->anchorMin = rt->anchorMax = {0, 0};
    rt->pivot = {0, 0};
    rt->anchoredPosition = {240, 760};
    rt->sizeDelta = {600, 400};
    port->AddComponent<Image>();
    view = port->AddComponent<ScrollRect>();
    GameObject* content = scene.CreateObject("content", &port->transform());
    auto* crt = content->AddComponent<RectTransform>();
    crt->anchorMin = {0, 1};
    crt->anchorMax = {1, 1};
    crt->pivot = {0.5f, 1};
    crt->sizeDelta = {0, 0};
    grid = content->AddComponent<GridLayout>();
    grid->cellSize = {180, 180};
    grid->spacing = {20, 20};
    grid->columns = 3;
    grid->padding = {0, 0, 10, 10};
    view->content = crt;
    for (int i = 0; i < 9; ++i) {
      GameObject* cell = scene.CreateObject("cell" + std::to_string(i), &content->transform());
      cell->AddComponent<RectTransform>()->sizeDelta = {180, 180};
      cell->AddComponent<Image>();
      cell->AddComponent<Button>()->onClick.AddListener(this, "click", [this, i] { ++clicks[i]; });
      cells.push_back(cell);
    }
    scene.Tick();
  }

  Vec2 Centre(int i) { return RectTransform::ScreenRectOf(cells[i]->transform()).center(); }
  void Frame() { scene.Tick(); }
};

}  // namespace

TEST_F(ScrollFixture, GridPlacesCellsRowByRowFromTheTop) {
  struct Case {
    int cell;
    Vec2 centre;  // canvas units
  } cases[] = {{0, {340, 1060}}, {1, {540, 1060}}, {2, {740, 1060}}, {3, {340, 860}}, {8, {740, 660}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cell);
    Vec2 got = RectTransform::CanvasRectOf(cells[c.cell]->transform()).center();
    EXPECT_FLOAT_EQ(got.x, c.centre.x);
    EXPECT_FLOAT_EQ(got.y, c.centre.y);
  }
  // Centred across the 600 wide viewport: 580 of cells and gaps, 10 each side.
  // 3 rows of 180, 2 gaps of 20, 10 above and below.
  EXPECT_FLOAT_EQ(grid->PreferredHeight(), 600);
  EXPECT_FLOAT_EQ(view->MaxPosition(), 200);
  // A hidden cell gives its place to the next one.
  cells[0]->SetActive(false);
  Vec2 moved = RectTransform::CanvasRectOf(cells[1]->transform()).center();
  EXPECT_FLOAT_EQ(moved.x, 340);
  EXPECT_FLOAT_EQ(grid->PreferredHeight(), 600);
}

TEST_F(ScrollFixture, ContentOutsideTheViewportTakesNoPressUntilScrolledIn) {
  auto* es = EventSystem::Current();
  // Row three's centre (y 660) is below the viewport's bottom (760).
  EXPECT_EQ(es->ControlAt(Centre(7)), nullptr);
  EXPECT_EQ(CanvasGroup::EffectiveAlpha(*cells[7]), 0.0f);  // and it is not drawn
  view->ScrollBy(150);
  Frame();
  EXPECT_EQ(es->ControlAt(Centre(7)), cells[7]->GetComponent<Button>());
  // Row one is now mostly above the top (1160): its centre (1210) is outside, and
  // less than three quarters of it is in: not drawn.
  EXPECT_EQ(es->ControlAt(Centre(1)), nullptr);
  EXPECT_EQ(CanvasGroup::EffectiveAlpha(*cells[1]), 0.0f);
  // 160 of its 180 inside: fading in.
  view->SetPosition(30);
  EXPECT_GT(CanvasGroup::EffectiveAlpha(*cells[1]), 0.0f);
  EXPECT_LT(CanvasGroup::EffectiveAlpha(*cells[1]), 1.0f);
  EXPECT_EQ(es->ControlAt(Centre(1)), cells[1]->GetComponent<Button>());
  // Clamped at both ends.
  view->ScrollBy(1000);
  EXPECT_FLOAT_EQ(view->position(), 200);
  view->ScrollBy(-1000);
  EXPECT_FLOAT_EQ(view->position(), 0);
}

TEST_F(ScrollFixture, APressThatTravelsScrollsInsteadOfClicking) {
  struct Case {
    float travel;  // pixels up, over three frames
    bool clicks;
  } cases[] = {{0, true}, {6, true}, {12, true}, {13, false}, {90, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.travel);
    view->SetPosition(0);
    std::fill(clicks.begin(), clicks.end(), 0);
    Vec2 at = Centre(4);
    scene.input().PointerDown(at);
    Frame();
    for (int i = 1; i <= 3; ++i) {
      scene.input().PointerMove({at.x, at.y - c.travel * static_cast<float>(i) / 3});
      Frame();
    }
    scene.input().PointerUp({at.x, at.y - c.travel});
    Frame();
    EXPECT_EQ(clicks[4], c.clicks ? 1 : 0);
    if (!c.clicks) {
      EXPECT_GE(view->position(), c.travel - 1.0f);  // the finger's way, and a little glide
    }
    view->SetPosition(0);  // no glide into the next case
  }
}

TEST_F(ScrollFixture, AFlickGlidesSlowsAndStopsAtTheEnd) {
  Vec2 at = Centre(4);
  scene.input().PointerDown(at);
  Frame();
  for (int i = 1; i <= 4; ++i) {
    scene.input().PointerMove({at.x, at.y - 10.0f * static_cast<float>(i)});
    Frame();
  }
  scene.input().PointerUp({at.x, at.y - 40});
  Frame();
  const float released = view->position();
  EXPECT_GT(view->velocity(), 0);
  Frame();
  EXPECT_GT(view->position(), released);  // still moving after the release
  for (int i = 0; i < 300; ++i) Frame();
  EXPECT_EQ(view->velocity(), 0);
  EXPECT_LE(view->position(), view->MaxPosition());
  EXPECT_GT(view->position(), 40);
  // A slow drag leaves nothing to glide on.
  view->SetPosition(0);
  at = Centre(4);
  scene.input().PointerDown(at);
  Frame();
  for (int i = 1; i <= 30; ++i) {
    scene.input().PointerMove({at.x, at.y - 20 - 0.01f * static_cast<float>(i)});
    Frame();
  }
  scene.input().PointerUp({at.x, at.y - 20.3f});
  Frame();
  const float rest = view->position();
  for (int i = 0; i < 50; ++i) Frame();
  EXPECT_NEAR(view->position(), rest, 0.5f);
}
