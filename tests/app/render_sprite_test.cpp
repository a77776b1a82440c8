#include <string>

#include <gtest/gtest.h>

#include "app/render/SpritePainter.h"
#include "app/render/SpriteRegistry.h"

namespace mg {
namespace {

const SpriteRegistry& Sprites() { return SpriteRegistry::Default(); }

// The centre and half size of each quad the batch holds.
struct Quad {
  Vec2 centre, half;
  float radius;
  UiKind kind;
};

std::vector<Quad> Quads(const UiBatch& b) {
  std::vector<Quad> out;
  const auto& v = b.vertices();
  for (size_t i = 0; i + 3 < v.size(); i += 4) {
    Vec2 c{(v[i].x + v[i + 2].x) * 0.5f, (v[i].y + v[i + 2].y) * 0.5f};
    out.push_back({c, {v[i].hw, v[i].hh}, v[i].radius, static_cast<UiKind>(static_cast<int>(v[i].kind))});
  }
  return out;
}

TEST(SpriteRegistryTest, DrawsEveryNameTheInterfaceUses) {
  for (const char* name : {"coin", "star", "collection", "cards", "settings", "gear", "wheel", "video", "play",
                           "plus", "close", "button_green", "button_blue", "button_orange", "panel_round",
                           "pill_dark", "circle", "bar_back", "bar_green", "dim", "music_on", "music_off"}) {
    const SpriteRecipe* r = Sprites().Find(name);
    ASSERT_TRUE(r) << name;
    EXPECT_FALSE(r->layers.empty()) << name;
  }
}

TEST(SpriteRegistryTest, IconPrefixNamesTheSameRecipe) {
  EXPECT_EQ(Sprites().Find("icon_coin"), Sprites().Find("coin"));
  EXPECT_EQ(&Sprites().Resolve("icon_settings"), Sprites().Find("settings"));
  EXPECT_EQ(Sprites().Find("icon_"), nullptr);
  EXPECT_EQ(Sprites().Find("icon_nothing"), nullptr);
}

TEST(SpriteRegistryTest, UnknownNamesDrawARoundedRectAndNoNameAPlainOne) {
  const SpriteRecipe& unknown = Sprites().Resolve("no_such_sprite");
  EXPECT_EQ(&unknown, &SpriteRegistry::UnknownSprite());
  ASSERT_EQ(unknown.layers.size(), 1u);
  EXPECT_GT(unknown.layers[0].radius, 0);
  EXPECT_EQ(unknown.layers[0].top, Color::White());  // so the image colour is what shows

  const SpriteRecipe& plain = Sprites().Resolve("");
  ASSERT_EQ(plain.layers.size(), 1u);
  EXPECT_EQ(plain.layers[0].radius, 0);
}

TEST(SpritePainterTest, TintsByTheImageColourAndSkipsWhatIsInvisible) {
  UiBatch batch;
  SpritePainter::Paint(SpriteRegistry::PlainRect(), {10, 20, 100, 50}, 1, Color(1, 0, 0, 0.5f), batch);
  ASSERT_EQ(batch.quadCount(), 1);
  const UiVertex& v = batch.vertices()[0];
  EXPECT_FLOAT_EQ(v.fill[0], 1);
  EXPECT_FLOAT_EQ(v.fill[1], 0);
  EXPECT_FLOAT_EQ(v.fill[3], 0.5f);
  EXPECT_EQ(Quads(batch)[0].centre, (Vec2{60, 45}));
  EXPECT_EQ(Quads(batch)[0].half, (Vec2{50, 25}));

  batch.Clear();
  SpritePainter::Paint(*Sprites().Find("button_green"), {0, 0, 300, 200}, 1, Color(1, 1, 1, 0), batch);
  SpritePainter::Paint(*Sprites().Find("button_green"), {0, 0, 0, 200}, 1, Color::White(), batch);
  EXPECT_EQ(batch.quadCount(), 0);
}

TEST(SpritePainterTest, IconsKeepTheirShapeInAWideRectangle) {
  UiBatch batch;
  Rect wide{0, 0, 400, 100};
  SpritePainter::Paint(*Sprites().Find("coin"), wide, 1, Color::White(), batch);
  ASSERT_GT(batch.quadCount(), 2);
  for (const Quad& q : Quads(batch)) {
    // Every layer inside the centred 100 × 100 square (the shadow drops a little below).
    EXPECT_GE(q.centre.x - q.half.x, 150 - 1e-3f);
    EXPECT_LE(q.centre.x + q.half.x, 250 + 1e-3f);
    EXPECT_LE(q.centre.y + q.half.y, 106);
  }
}

TEST(SpritePainterTest, PanelCornersKeepTheirSizeHoweverThePanelIsStretched) {
  // Lengths are canvas units: the same radius on a small and a large panel at one scale,
  // twice that at twice the canvas scale.
  auto faceRadius = [](Rect r, float scale) {
    UiBatch batch;
    SpritePainter::Paint(*Sprites().Find("panel_round"), r, scale, Color::White(), batch);
    return Quads(batch).back().radius;
  };
  float small = faceRadius({0, 0, 200, 150}, 0.5f);
  EXPECT_FLOAT_EQ(small, faceRadius({0, 0, 900, 600}, 0.5f));
  EXPECT_FLOAT_EQ(2 * small, faceRadius({0, 0, 900, 600}, 1.0f));
  // But never more than half the shorter side: a thin bar stays a pill.
  EXPECT_FLOAT_EQ(faceRadius({0, 0, 300, 20}, 1.0f), 10);
}

TEST(SpritePainterTest, ButtonFaceSitsOnItsLipWithinTheButton) {
  UiBatch batch;
  Rect r{100, 100, 300, 200};
  SpritePainter::Paint(*Sprites().Find("button_green"), r, 0.5f, Color::White(), batch);
  std::vector<Quad> q = Quads(batch);
  ASSERT_EQ(q.size(), 4u);  // shadow, lip, face, gloss
  EXPECT_GT(q[0].centre.y, q[1].centre.y);  // the shadow drops below
  EXPECT_EQ(q[1].half, (Vec2{150, 100}));   // the lip fills the button
  // The face leaves 16 canvas units of lip below it and 5 on the other sides.
  EXPECT_FLOAT_EQ(q[2].centre.y + q[2].half.y, 300 - 16 * 0.5f);
  EXPECT_FLOAT_EQ(q[2].centre.x - q[2].half.x, 100 + 5 * 0.5f);
}

}  // namespace
}  // namespace mg
