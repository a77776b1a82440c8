/*
 * Checks the layout arithmetic that turns anchors, pivots, sizes, offsets and nested scales into
 * rectangles, first in canvas units and then in screen pixels. The fixture supplies a scene with a
 * root canvas of 1080 × 1920 units, and its Widget helper adds children whose expected rectangles
 * are worked out by hand. Rectangles are read straight after a field changes, with no tick in
 * between, so they have to reflect the current state of the whole parent chain.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RowLayout.h"

using namespace mg;

namespace {

// Leaves the clock unset, which is enough because none of these tests ticks the scene.
Services ScreenOf(int w, int h) {
  Services s;
  s.screen = {w, h};
  return s;
}

void ExpectRect(Rect got, Rect want, float tol = 1e-3f) {
  EXPECT_NEAR(got.x, want.x, tol);
  EXPECT_NEAR(got.y, want.y, tol);
  EXPECT_NEAR(got.width, want.width, tol);
  EXPECT_NEAR(got.height, want.height, tol);
}

struct RectFixture : ::testing::Test {
  // Declared before sceneCurrent, which is made from it, and so destroyed after it.
  Scene scene{ScreenOf(1080, 1920)};
  Scene::MakeCurrent sceneCurrent{scene};
  GameObject* root = nullptr;

  void SetUp() override {
    root = scene.CreateObject("Canvas");
    root->AddComponent<Canvas>();
    root->AddComponent<RectTransform>();
  }

  // The parameters after parent follow the field order of LayoutCase, so a case can be passed
  // straight through.
  RectTransform* Widget(GameObject* parent, Vec2 aMin, Vec2 aMax, Vec2 pivot, Vec2 pos, Vec2 size) {
    GameObject* go = scene.CreateObject("w", &parent->transform());
    auto* rt = go->AddComponent<RectTransform>();
    rt->anchorMin = aMin;
    rt->anchorMax = aMax;
    rt->pivot = pivot;
    rt->anchoredPosition = pos;
    rt->sizeDelta = size;
    return rt;
  }
};

struct LayoutCase {
  const char* name;
  Vec2 aMin, aMax, pivot, pos, size;
  Rect want;  // canvas units, bottom-left origin
};

TEST_F(RectFixture, AnchorsPivotAndSizePlaceTheRectangle) {
  // The size is the anchor span times the parent's size plus sizeDelta, and the pivot sits at the
  // anchor point plus pos. In the last case the width is 1080 - 40 = 1040 and the pivot is at 540
  // - 10 = 530, so x is 530 - 520 = 10.
  const LayoutCase cases[] = {
      {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {490, 935, 100, 50}},
      {"bottom-left corner", {0, 0}, {0, 0}, {0, 0}, {10, 20}, {100, 50}, {10, 20, 100, 50}},
      {"top-right corner", {1, 1}, {1, 1}, {1, 1}, {-10, -20}, {100, 50}, {970, 1850, 100, 50}},
      {"pivot off centre", {0.5f, 0.5f}, {0.5f, 0.5f}, {1, 0}, {0, 0}, {100, 50}, {440, 960, 100, 50}},
      {"bottom strip", {0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {-100, 200}, {50, 0, 980, 200}},
      {"stretch with margins", {0, 0}, {1, 1}, {0.5f, 0.5f}, {-10, -10}, {-40, -60}, {10, 20, 1040, 1860}},
  };
  for (const LayoutCase& c : cases) {
    SCOPED_TRACE(c.name);
    ExpectRect(Widget(root, c.aMin, c.aMax, c.pivot, c.pos, c.size)->GetCanvasRect(), c.want);
  }
}

TEST_F(RectFixture, CornerOffsetsStretchOverTheParent) {
  RectTransform* panel = Widget(root, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, -200}, {600, 800});
  // The off-centre pivot and the leftover position and size are there to be overcome: SetOffsets
  // has to replace both position and size so that the edges land correctly whatever the pivot is.
  RectTransform* popup = Widget(panel->gameObject, {0, 0}, {1, 1}, {0.3f, 0.7f}, {55, 66}, {-20, 40});
  popup->SetOffsets({0, 0}, {0, 0});
  ExpectRect(popup->GetCanvasRect(), panel->GetCanvasRect());
  EXPECT_EQ(popup->offsetMin(), Vec2(0, 0));
  EXPECT_EQ(popup->offsetMax(), Vec2(0, 0));

  // A positive minimum and a negative maximum both move edges inward, leaving 350 to 910 across
  // and 380 to 1120 up.
  popup->SetOffsets({10, 20}, {-30, -40});
  // The panel spans (340, 360) to (940, 1160).
  ExpectRect(popup->GetCanvasRect(), {340 + 10, 360 + 20, 600 - 40, 800 - 60});
  EXPECT_NEAR(popup->offsetMin().x, 10, 1e-4f);
  EXPECT_NEAR(popup->offsetMax().y, -40, 1e-4f);
}

TEST_F(RectFixture, NestedScalesApplyAboutEachPivot) {
  RectTransform* parent = Widget(root, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 400});
  parent->transform().localScale = {0.5f, 0.5f, 1};
  // Half scale about (540, 960) leaves the parent spanning 440 to 640 and 860 to 1060. The child's
  // 100 units shrink to 50 and end at the corner (640, 1060), hence 590 and 1010.
  RectTransform* child = Widget(parent->gameObject, {1, 1}, {1, 1}, {1, 1}, {0, 0}, {100, 100});
  ExpectRect(parent->GetCanvasRect(), {440, 860, 200, 200});
  // The child hugs the parent's shrunken top-right corner.
  ExpectRect(child->GetCanvasRect(), {590, 1010, 50, 50});

  // Its own scale grows it about its pivot (the top-right corner), not its centre.
  child->transform().localScale = {2, 2, 1};
  // The two scales multiply, 2 × 0.5 = 1, so the child is 100 wide again while its corner at (640,
  // 1060) stays put.
  ExpectRect(child->GetCanvasRect(), {540, 960, 100, 100});

  // A collapsed ancestor collapses everything below it (a popup scaling in).
  parent->transform().localScale = {0, 0, 0};
  EXPECT_TRUE(child->GetCanvasRect().empty());
}

TEST_F(RectFixture, LocalPositionOffsetsThePivotInTheParentsUnits) {
  RectTransform* parent = Widget(root, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 400});
  parent->transform().localScale = {0.5f, 0.5f, 1};
  RectTransform* text = Widget(parent->gameObject, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 100});
  Rect before = text->GetCanvasRect();
  text->transform().localPosition = {-40, 200, 7};  // what a rise tween writes
  Rect after = text->GetCanvasRect();
  // The parent's scale halves the offset, so -40 becomes -20 and 200 becomes 100; the z of 7 plays
  // no part.
  EXPECT_NEAR(after.x - before.x, -20, 1e-4f);
  EXPECT_NEAR(after.y - before.y, 100, 1e-4f);
}

TEST_F(RectFixture, ObjectWithoutRectTransformStretchesOverItsParent) {
  RectTransform* panel = Widget(root, {0, 0}, {0, 0}, {0, 0}, {100, 100}, {300, 200});
  GameObject* plain = scene.CreateObject("group", &panel->transform());
  // Its anchors resolve against the panel's area through the plain object. The top-right corner
  // there is (400, 300), which gives 350 and 250.
  RectTransform* inner = Widget(plain, {1, 1}, {1, 1}, {1, 1}, {0, 0}, {50, 50});
  ExpectRect(RectTransform::CanvasRectOf(plain->transform()), {100, 100, 300, 200});
  ExpectRect(inner->GetCanvasRect(), {350, 250, 50, 50});
}

TEST_F(RectFixture, ScreenPositionRoundTripsThroughScaledParentsAndMargins) {
  // Set after SetUp has built the canvas, so the mapping must follow the current screen size.
  scene.services().screen = {1920, 1080};  // landscape: side margins
  RectTransform* parent = Widget(root, {0, 1}, {0, 1}, {0, 1}, {30, -40}, {400, 400});
  parent->transform().localScale = {0.5f, 2, 1};
  RectTransform* label = Widget(parent->gameObject, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {5, 5}, {10, 10});
  // In canvas units the target is ((700 - 656.25) / 0.5625, 1920 - 300 / 0.5625), about (77.8,
  // 1386.7). The parent's unequal scales, 0.5 and 2, would expose an axis that was swapped or left
  // undivided.
  label->SetScreenPosition({700, 300});
  EXPECT_NEAR(label->GetScreenPosition().x, 700, 1e-2f);
  EXPECT_NEAR(label->GetScreenPosition().y, 300, 1e-2f);
  Rect r = label->GetScreenRect();
  EXPECT_NEAR(r.center().x, 700, 1e-2f);
  EXPECT_NEAR(r.center().y, 300, 1e-2f);

  // A target for a move onto another widget, in this one's own anchored units.
  RectTransform* button = Widget(root, {1, 0}, {1, 0}, {0.5f, 0.5f}, {-150, 150}, {200, 200});
  // The button's pivot is at (930, 150) and the label's anchor at (130, 1480). Dividing the
  // difference (800, -1330) by the parent's scale gives an anchored position of (1600, -665).
  label->anchoredPosition = label->AnchoredPositionFor(button->GetCanvasPosition());
  EXPECT_NEAR(label->GetCanvasPosition().x, 930, 1e-2f);
  EXPECT_NEAR(label->GetCanvasPosition().y, 150, 1e-2f);
}

struct ScreenCase {
  const char* name;
  int width, height;
  float scale, offsetX, offsetY;  // worked out by hand
};

TEST(CanvasMappingTest, FitsThePortraitCanvasAndCentresIt) {
  // The scale is the smaller of the two size ratios, and the space left over is split evenly. At
  // 1080 × 2400 the ratios are 1 and 1.25, so the scale is 1 and offsetY is (2400 - 1920) / 2 =
  // 240.
  const ScreenCase cases[] = {
      {"reference portrait", 1080, 1920, 1, 0, 0},
      {"half-size portrait", 540, 960, 0.5f, 0, 0},
      {"taller phone", 1080, 2400, 1, 0, 240},
      {"landscape", 1920, 1080, 0.5625f, 656.25f, 0},
      {"odd window", 1001, 777, 0.4046875f, 281.96875f, 0},
  };
  for (const ScreenCase& c : cases) {
    SCOPED_TRACE(c.name);
    CanvasMapping m = CanvasMapping::For(Canvas::kReferenceResolution, {c.width, c.height});
    EXPECT_NEAR(m.scale, c.scale, 1e-5f);
    EXPECT_NEAR(m.offset.x, c.offsetX, 1e-3f);
    EXPECT_NEAR(m.offset.y, c.offsetY, 1e-3f);
    // The canvas's top-left corner and a point inside it, both ways.
    Vec2 topLeft = m.ToScreen({0, 1920});
    // Canvas y grows upward, so y = 1920 is the top edge and lands exactly on the offset.
    EXPECT_NEAR(topLeft.x, c.offsetX, 1e-3f);
    EXPECT_NEAR(topLeft.y, c.offsetY, 1e-3f);
    Vec2 back = m.ToCanvas(m.ToScreen({123, 456}));
    EXPECT_NEAR(back.x, 123, 1e-2f);
    EXPECT_NEAR(back.y, 456, 1e-2f);
  }
}

TEST_F(RectFixture, RowLayoutCentresActiveChildrenLeftToRight) {
  RectTransform* row = Widget(root, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {600, 200});
  auto* layout = row->gameObject->AddComponent<RowLayout>();
  layout->spacing = 10;
  // The position of 999 and the pivots that differ between children must not matter, because the
  // row decides where each child goes.
  RectTransform* a = Widget(row->gameObject, {0, 0}, {0, 0}, {0.5f, 0.5f}, {999, 999}, {100, 80});
  RectTransform* b = Widget(row->gameObject, {0, 0}, {0, 0}, {0, 1}, {0, 0}, {100, 40});
  RectTransform* c = Widget(row->gameObject, {0, 0}, {0, 0}, {0.5f, 0.5f}, {0, 0}, {50, 50});
  // Row of 270 centred in 600 starting at canvas x 240: children at 405, 515, 625.
  ExpectRect(a->GetCanvasRect(), {405, 920, 100, 80});
  // Children are also centred on the row's middle height of 960 whatever their pivot: 960 - 40 / 2
  // = 940 for b.
  ExpectRect(b->GetCanvasRect(), {515, 940, 100, 40});
  ExpectRect(c->GetCanvasRect(), {625, 935, 50, 50});

  // A child popping in from scale 0 already holds its place.
  b->transform().localScale = {0, 0, 0};
  // The row reserves b's unscaled 100 units, so c does not move while b grows.
  ExpectRect(c->GetCanvasRect(), {625, 935, 50, 50});

  // Hiding one re-flows the row: 160 wide, from 460.
  b->gameObject->SetActive(false);
  ExpectRect(a->GetCanvasRect(), {460, 920, 100, 80});
  ExpectRect(c->GetCanvasRect(), {570, 935, 50, 50});

  layout->padding.left = 40;  // padding shifts the centred row by half of it
  // The space left is 600 - 40 = 560, so the row starts at 240 + 40 + (560 - 160) / 2 = 480.
  ExpectRect(a->GetCanvasRect(), {480, 920, 100, 80});
}

}  // namespace
