/*
 * Turns a JSON model description into parts, places those parts in the world through their bones,
 * and measures the generated primitive meshes for size, normals and winding. One monster
 * description serves both the parsing test and the matrix test, and both reach its parts by index,
 * so their order matters. Parsing starts from raw text, while the matrix test hands parsed JSON to
 * an object in a scene and asks for the matrices again after moving a bone.
 */
#include <string>

#include <gtest/gtest.h>

#include "platform/ModelBuilder.h"
#include "app/render/ShapeMesh.h"
#include "platform/Scene.h"

namespace mg {
namespace {

// Between them the parts use both spellings of scale (one number or three) and of colour (hex text
// or an array with alpha). The cone leaves out name, position and scale, so it shows the defaults.
constexpr const char* kMonster = R"({
  "shadow": 0.4,
  "parts": [
    {"name": "body", "shape": "sphere", "position": [0, 0.5, 0], "scale": 0.8, "color": "#6BCB77"},
    {"name": "sword", "shape": "box", "bone": "Hand", "position": [0, 0.3, 0], "rotation": [0, 0, 90],
     "scale": [0.1, 0.6, 0.1], "color": [1, 1, 1, 0.5]},
    {"shape": "cone", "visible": false}
  ]
})";

TEST(ModelBuilderTest, BuildsThePartsTheDescriptionNames) {
  ModelDesc model;
  std::string error;
  ASSERT_TRUE(ModelBuilder::FromText(kMonster, "monster 3", &model, &error)) << error;
  ASSERT_EQ(model.parts.size(), 3u);
  EXPECT_FLOAT_EQ(model.shadowRadius, 0.4f);

  const ModelPart* body = model.FindPart("body");
  ASSERT_TRUE(body);
  EXPECT_EQ(body->shape, ShapeKind::Sphere);
  EXPECT_EQ(body->position, (Vec3{0, 0.5f, 0}));
  // A single number for the scale spreads to all three axes.
  EXPECT_EQ(body->scale, (Vec3{0.8f, 0.8f, 0.8f}));
  // Each hex pair is divided by 255, so 6B (107) becomes about 0.42. Without an alpha pair the
  // colour is opaque.
  EXPECT_NEAR(body->color.r, 0x6B / 255.0f, 1e-6);
  EXPECT_NEAR(body->color.g, 0xCB / 255.0f, 1e-6);
  EXPECT_FLOAT_EQ(body->color.a, 1);

  const ModelPart& sword = model.parts[1];
  EXPECT_EQ(sword.shape, ShapeKind::Box);
  EXPECT_EQ(sword.bone, "Hand");
  EXPECT_EQ(sword.rotation, (Vec3{0, 0, 90}));
  EXPECT_FLOAT_EQ(sword.color.a, 0.5f);

  EXPECT_EQ(model.parts[2].shape, ShapeKind::Cone);
  EXPECT_FALSE(model.parts[2].visible);
  EXPECT_EQ(model.parts[2].scale, Vec3::One());
}

TEST(ModelBuilderTest, RejectsABrokenDescriptionWithOneLineAndChangesNothing) {
  struct Case {
    const char* json;
    // Text the error must contain: the path of the bad value, with parts counted from 0, or the
    // message itself when the JSON can't be parsed.
    const char* field;
  } cases[] = {
      {R"([1, 2])", "model"},
      {R"({"shadow": 1})", "parts"},
      {R"({"parts": [{"name": "x"}]})", "parts[0].shape"},
      {R"({"parts": [{"shape": "pyramid"}]})", "parts[0].shape"},
      {"{\"parts\": [{\"shape\": \"con\\ne\"}]}", "parts[0].shape"},  // a line break in the name
      {R"({"parts": [{"shape": "box"}, {"shape": "box", "color": "#12345"}]})", "parts[1].color"},
      {R"({"parts": [{"shape": "box", "color": [1, 2, 0]}]})", "parts[0].color"},
      {R"({"parts": [{"shape": "box", "position": [0, 1]}]})", "parts[0].position"},
      {R"({"parts": [{"shape": "box", "scale": "big"}]})", "parts[0].scale"},
      {R"({"parts": [{"shape": "box", "bone": 3}]})", "parts[0].bone"},
      {R"({"shadow": -1, "parts": []})", "shadow"},
      {R"({"parts": [)", "not valid JSON"},
  };
  for (const Case& c : cases) {
    ModelDesc model;
    // A part put in beforehand shows that a failed parse leaves the caller's model alone: clearing
    // or filling it before the whole text is checked would lose this part or change the count.
    model.parts.push_back({});
    model.parts[0].name = "kept";
    std::string error;
    EXPECT_FALSE(ModelBuilder::FromText(c.json, "Prefabs/Monsters/7", &model, &error)) << c.json;
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    EXPECT_EQ(error.rfind("Prefabs/Monsters/7: ", 0), 0u) << error;
    EXPECT_NE(error.find(c.field), std::string::npos) << error;
    // Matters most for the shape name with a line break in it: quoting that name raw would split
    // the message in two.
    EXPECT_EQ(error.find('\n'), std::string::npos);
    ASSERT_EQ(model.parts.size(), 1u);
    EXPECT_EQ(model.parts[0].name, "kept");
  }
}

TEST(ModelBuilderTest, PartsFollowTheirBoneAndFallBackToTheObject) {
  Scene scene{Services{}};
  Scene::MakeCurrent sceneCurrent{scene};
  GameObject* unit = scene.CreateObject("Unit");
  unit->transform().localPosition = {2, 0, 1};
  // The hand is a child of the unit, so its world position is (2.5, 1, 1), and moving either
  // object moves the sword.
  GameObject* hand = scene.CreateObject("Hand", &unit->transform());
  hand->transform().localPosition = {0.5f, 1, 0};
  hand->transform().localRotation = Quat::Euler({0, 0, 90});

  std::string error;
  ModelDesc* model = ModelBuilder::Attach(*unit, *ParseJson(kMonster), "monster 3", &error);
  ASSERT_TRUE(model) << error;
  model->parts[2].bone = "NoSuchBone";
  std::vector<Mat4> m;
  ModelBuilder::PartMatrices(*model, &m);
  // The hidden cone gets a matrix too, so matrices and parts share their indices.
  ASSERT_EQ(m.size(), 3u);

  auto near = [](Vec3 a, Vec3 b) { return Distance(a, b) < 1e-4f; };
  // Transforming the zero point yields the part's world origin: the unit's (2, 0, 1) plus the
  // body's own (0, 0.5, 0).
  EXPECT_TRUE(near(m[0].MultiplyPoint3x4({}), {2, 0.5f, 1}));
  // The sword's origin is 0.3 up the hand, which is turned a quarter round z.
  EXPECT_TRUE(near(m[1].MultiplyPoint3x4({}), hand->transform().TransformPoint({0, 0.3f, 0})));
  // The cone has no offset of its own, so with a bone that can't be found it lands exactly on the
  // unit.
  EXPECT_TRUE(near(m[2].MultiplyPoint3x4({}), {2, 0, 1}));

  // Moving the bone (as an animation clip does) moves the part with it.
  hand->transform().localPosition = {0.5f, 2, 0};
  // The same vector goes in again and is read at the same index, so the call has to replace the
  // old matrices, not append to them.
  ModelBuilder::PartMatrices(*model, &m);
  EXPECT_TRUE(near(m[1].MultiplyPoint3x4({}), hand->transform().TransformPoint({0, 0.3f, 0})));
}

TEST(ShapeMeshTest, EveryShapeIsClosedOutwardAndOfUnitSize) {
  // The capsule is the exception in height: 2 high and 1 wide, while the other shapes fit a cube
  // of side 1.
  struct Case {
    ShapeKind kind;
    Vec3 extent;  // half size along x, y, z
  } cases[] = {
      {ShapeKind::Box, {0.5f, 0.5f, 0.5f}},   {ShapeKind::Sphere, {0.5f, 0.5f, 0.5f}},
      {ShapeKind::Cone, {0.5f, 0.5f, 0.5f}},  {ShapeKind::Capsule, {0.5f, 1.0f, 0.5f}},
      {ShapeKind::Cylinder, {0.5f, 0.5f, 0.5f}},
  };
  for (const Case& c : cases) {
    ShapeMesh m = ShapeMesh::Build(c.kind, 16);
    ASSERT_FALSE(m.indices.empty()) << ShapeKindName(c.kind);
    ASSERT_EQ(m.indices.size() % 3, 0u);
    // The bounds start inside out, beyond any expected extent, so the first vertex replaces them
    // all.
    Vec3 hi{-9, -9, -9}, lo{9, 9, 9};
    for (const MeshVertex& v : m.vertices) {
      hi = {std::max(hi.x, v.px), std::max(hi.y, v.py), std::max(hi.z, v.pz)};
      lo = {std::min(lo.x, v.px), std::min(lo.y, v.py), std::min(lo.z, v.pz)};
      EXPECT_NEAR(Length({v.nx, v.ny, v.nz}), 1, 1e-4) << ShapeKindName(c.kind);
    }
    // Flat facets only approximate a round outline, so the width has more slack than the height.
    EXPECT_NEAR(hi.x, c.extent.x, 0.02f) << ShapeKindName(c.kind);
    EXPECT_NEAR(hi.y, c.extent.y, 1e-4f) << ShapeKindName(c.kind);
    EXPECT_NEAR(lo.y, -c.extent.y, 1e-4f) << ShapeKindName(c.kind);
    EXPECT_NEAR(hi.z, c.extent.z, 0.02f) << ShapeKindName(c.kind);

    // One winding for every face, so culling hides only the far side: the
    // triangle's cross product points into the shape, against its normals.
    int wrong = 0;
    for (size_t i = 0; i < m.indices.size(); i += 3) {
      const MeshVertex& a = m.vertices[m.indices[i]];
      const MeshVertex& b = m.vertices[m.indices[i + 1]];
      const MeshVertex& d = m.vertices[m.indices[i + 2]];
      Vec3 pa{a.px, a.py, a.pz}, pb{b.px, b.py, b.pz}, pd{d.px, d.py, d.pz};
      Vec3 cross = Cross(pb - pa, pd - pa);
      // A triangle without area has no direction; its dot product would be about 0 and could count
      // as wrong below.
      if (Length(cross) < 1e-7f) continue;  // the poles of round shapes
      // The sum is left unnormalised, since only the sign of the dot product is used.
      Vec3 n = Vec3{a.nx + b.nx + d.nx, a.ny + b.ny + d.ny, a.nz + b.nz + d.nz};
      wrong += Dot(cross, n) >= 0;
    }
    EXPECT_EQ(wrong, 0) << ShapeKindName(c.kind);
  }
}

}  // namespace
}  // namespace mg
