/*
 * Builds lists of simple shapes and stores them in an object's ModelDesc, which is how the
 * monsters, tiles, markers and ground get their look. A monster's parts come from its JSON file
 * through LoadModel, are kept in a cache shared by the monsters of that form, and are copied for
 * each monster before the star badge is added. The other looks are computed here from sizes and
 * the height constants, which are tuned against each other so that surfaces do not coincide.
 * ReplaceModel is the common last step, so dressing an object again swaps its parts.
 */
#include "board/BoardVisuals.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "data/GameContent.h"
#include "platform/Log.h"
#include "platform/ModelBuilder.h"
#include "platform/Renderer.h"
#include "platform/Resources.h"
#include "platform/Scene.h"

namespace {

using mg::Color;
using mg::ModelPart;
using mg::ShapeKind;
using mg::Vec3;


constexpr Color Hex(unsigned rgb, float a = 1) {
  return {static_cast<float>((rgb >> 16) & 0xFF) / 255.0f, static_cast<float>((rgb >> 8) & 0xFF) / 255.0f,
          static_cast<float>(rgb & 0xFF) / 255.0f, a};
}

// ---- Star badge ----

// Plate colours by band of three stars: green, blue, purple, then flame.
constexpr Color kBandColors[] = {Hex(0x3FA34D), Hex(0x2F7FE0), Hex(0x8A52E0), Hex(0xE8572A)};
constexpr Color kStudColor = Hex(0xFFD23A);
constexpr float kPlateDiameter = 0.9f;
constexpr float kPlateHeight = 0.05f;
constexpr float kStudSize = 0.16f;
// The studs sit on the plate's back rim, the side the home camera sees of
// the player's monsters, spread so two or three stay apart.
constexpr float kStudRadius = 0.35f;
constexpr float kStudSpread = 28.0f;  // degrees between studs

// ---- Tiles and board ----

constexpr Color kPlayerTile[2] = {Hex(0x6CB4EE), Hex(0x579FE2)};
constexpr Color kEnemyTile[2] = {Hex(0xEE9A90), Hex(0xE0837A)};
constexpr Color kTileEdge[2] = {Hex(0x3E7FC2), Hex(0xC2605A)};  // player, enemy
constexpr Color kTileGlow = Hex(0xFFE45C);
constexpr Color kMarkColor = Hex(0xFFFFFF);
constexpr Color kZoneFill = Hex(0x7CFF9A, 0.16f);
constexpr Color kZoneFrame = Hex(0x4EE37A);
constexpr float kTileSide = 1.2f;
constexpr float kTileBevel = 0.08f;  // the slab's margin inside the edge
// Heights: the tile's top face lies on the board's plane (y = 0), where
// monsters stand and pointer rays land.
constexpr float kTileTop = 0.0f;
constexpr float kSlabHeight = 0.04f;
constexpr float kEdgeHeight = 0.12f;
// The bed's top lies above the underside of a tile's edge (-0.14), so tiles are sunk into the bed
// and no gap shows beneath them.
constexpr float kBedTop = -0.06f;
constexpr float kGrassTop = -0.16f;

// Monsters the file cannot dress stand in as a plain figure, so a broken
// model never hides a unit that plays.
std::vector<ModelPart> StandInParts() {
  std::vector<ModelPart> parts = {
      ModelPart::Make("body", ShapeKind::Capsule, {0, 0.05f, 0}, {0.5f, 0.3f, 0.5f}, Hex(0xC8C8C8)),
      ModelPart::Make("head", ShapeKind::Sphere, {}, {0.4f, 0.4f, 0.4f}, Hex(0xE0E0E0)),
  };
  parts[0].bone = "Body";
  parts[1].bone = "Body/Head";
  return parts;
}

struct LoadedModel {
  std::vector<ModelPart> parts;
  float shadow = 0.5f;
};

// Content does not change while the game runs: each file is read once.
const LoadedModel& CachedModel(const std::string& assetsDir, int32_t formId) {
  // A std::map leaves its entries where they are as it grows, so references returned earlier stay
  // valid when further forms are loaded.
  static std::map<std::string, LoadedModel> loaded;
  const std::string key = assetsDir + "/" + BoardVisuals::ModelFile(formId);
  auto it = loaded.find(key);
  if (it != loaded.end()) return it->second;
  LoadedModel model;
  mg::ModelDesc desc;
  std::string error;
  if (BoardVisuals::LoadModel(mg::Resources(assetsDir), formId, &desc, &error)) {
    model.parts = std::move(desc.parts);
    model.shadow = desc.shadowRadius;
  } else {
    mg::Log::Error(error + "; the monster is drawn as a plain figure");
    model.parts = StandInParts();
  }
  return loaded.emplace(key, std::move(model)).first->second;
}

// `scenery`: the model stays where it is (the board, the ground), so the
// renderer may keep its picture.
mg::ModelDesc* ReplaceModel(mg::GameObject& go, std::vector<ModelPart> parts, float shadow, bool scenery) {
  // An existing description is reused, so dressing an object a second time does not leave it with
  // two models.
  auto* model = go.GetComponent<mg::ModelDesc>();
  if (!model) model = go.AddComponent<mg::ModelDesc>();
  model->parts = std::move(parts);
  model->shadowRadius = shadow;
  model->isStatic = scenery;
  return model;
}

// A square frame of four bars lying on the plane, `side` wide.
void AddFrame(std::vector<ModelPart>& parts, float sideX, float sideZ, float bar, float height, float y,
              Color color) {
  // The near and far bars run the full width and the side bars are shortened by two bar widths, so
  // the corners do not overlap. With sides of 1.2 and a bar of 0.08, the bars are centred 0.56
  // from the middle, their outer faces lie at 0.6, and the side bars are 1.04 long.
  parts.push_back(ModelPart::Make("frameNear", ShapeKind::Box, {0, y, -(sideZ - bar) / 2}, {sideX, height, bar}, color));
  parts.push_back(ModelPart::Make("frameFar", ShapeKind::Box, {0, y, (sideZ - bar) / 2}, {sideX, height, bar}, color));
  parts.push_back(
      ModelPart::Make("frameLeft", ShapeKind::Box, {-(sideX - bar) / 2, y, 0}, {bar, height, sideZ - 2 * bar}, color));
  parts.push_back(
      ModelPart::Make("frameRight", ShapeKind::Box, {(sideX - bar) / 2, y, 0}, {bar, height, sideZ - 2 * bar}, color));
}

void AddTree(std::vector<ModelPart>& parts, Vec3 at, float size, Color leaves) {
  // `at` is the foot of the tree: the trunk's centre is raised by half its height. Offsets and
  // scales both grow with `size`, so the proportions hold.
  parts.push_back(ModelPart::Make("trunk", ShapeKind::Cylinder, at + Vec3{0, 0.35f * size, 0}, Vec3{0.22f, 0.7f, 0.22f} * size,
                       Hex(0x8A5A35)));
  parts.push_back(ModelPart::Make("crown", ShapeKind::Cone, at + Vec3{0, 1.05f * size, 0}, Vec3{1.1f, 1.1f, 1.1f} * size, leaves));
  parts.push_back(ModelPart::Make("crownTop", ShapeKind::Cone, at + Vec3{0, 1.55f * size, 0}, Vec3{0.8f, 0.8f, 0.8f} * size,
                       leaves));
}

void AddBush(std::vector<ModelPart>& parts, Vec3 at, float size, Color color) {
  parts.push_back(ModelPart::Make("bush", ShapeKind::Sphere, at, Vec3{1.0f, 0.7f, 1.0f} * size, color));
  parts.push_back(
      ModelPart::Make("bushSide", ShapeKind::Sphere, at + Vec3{0.35f, -0.08f, 0.1f} * size, Vec3{0.7f, 0.5f, 0.7f} * size, color));
}

void AddFlower(std::vector<ModelPart>& parts, Vec3 at, Color petals) {
  parts.push_back(ModelPart::Make("flower", ShapeKind::Sphere, at + Vec3{0, 0.07f, 0}, {0.3f, 0.12f, 0.3f}, petals));
}

void AddRock(std::vector<ModelPart>& parts, Vec3 at, float size, float turn) {
  parts.push_back(
      ModelPart::Make("rock", ShapeKind::Sphere, at, Vec3{1.0f, 0.55f, 0.8f} * size, Hex(0xB9B4AA), {0, turn, 0}));
}

}  // namespace

const std::vector<std::string>& BoardVisuals::Bones() {
  static const std::vector<std::string> bones = {"", "Body", "Body/Head", "Body/WeaponHand", "Body/OffHand"};
  return bones;
}

std::string BoardVisuals::ModelFile(int32_t formId) {
  return std::string(kFolder) + "/" + std::to_string(formId) + ".json";
}

bool BoardVisuals::LoadModel(const mg::Resources& res, int32_t formId, mg::ModelDesc* out, std::string* error) {
  const std::string file = ModelFile(formId);
  const std::string name = res.DisplayName(file);
  std::string why;
  auto text = res.ReadText(file, &why);
  if (!text) {
    *error = why;
    return false;
  }
  // Built in a local, and moved to `out` only after the last check, so a failure part way leaves
  // the caller's model as it was.
  mg::ModelDesc built;
  if (!mg::ModelBuilder::FromText(*text, name, &built, error)) return false;

  const int count = static_cast<int>(built.parts.size());
  if (count == 0) {
    *error = name + ": parts: empty; a model needs at least one part";
    return false;
  }
  if (count > kMaxFileParts) {
    *error = name + ": parts: " + std::to_string(count) + " parts, at most " + std::to_string(kMaxFileParts) +
             " (the star badge takes the rest of " + std::to_string(kMaxParts) + ")";
    return false;
  }
  const auto& bones = Bones();
  for (int i = 0; i < count; ++i) {
    const std::string& bone = built.parts[static_cast<size_t>(i)].bone;
    // The path must match a node exactly, letter case included; "" passes because the list holds
    // it for the monster's own object.
    if (std::find(bones.begin(), bones.end(), bone) == bones.end()) {
      *error = name + ": parts[" + std::to_string(i) + "].bone: no node \"" + bone +
               "\" on a monster (Body, Body/Head, Body/WeaponHand, Body/OffHand)";
      return false;
    }
  }
  // Just the parts and the shadow radius are handed over; the other fields of `out` keep the
  // caller's values.
  out->parts = std::move(built.parts);
  out->shadowRadius = built.shadowRadius;
  return true;
}

bool BoardVisuals::ValidateModels(const GameContent& content, const std::string& assetsDir, std::string* error) {
  const mg::Resources res(assetsDir);
  for (const auto& [id, config] : content.monsterConfigs) {
    mg::ModelDesc model;
    if (!LoadModel(res, id, &model, error)) return false;
  }
  return true;
}

std::vector<ModelPart> BoardVisuals::StarBadge(int32_t starNumber) {
  const int32_t stars = std::max(starNumber, 1);
  // Five stars give band (5 - 1) / 3 = 1, blue, and (5 - 1) % 3 + 1 = 2 studs. From ten stars up
  // the band stays at 3, flame, while the studs go on cycling: 13 stars show one stud again. Zero
  // or less counts as one star, which keeps the index in range.
  const int32_t band = std::min<int32_t>((stars - 1) / 3, static_cast<int32_t>(std::size(kBandColors)) - 1);
  const int32_t studs = (stars - 1) % 3 + 1;
  std::vector<ModelPart> parts;
  parts.push_back(ModelPart::Make("badgePlate", ShapeKind::Cylinder, {0, kPlateHeight / 2, 0},
                       {kPlateDiameter, kPlateHeight, kPlateDiameter}, kBandColors[band]));
  for (int32_t i = 0; i < studs; ++i) {
    // Centred on the back (-z): 0; -15, +15; -30, 0, +30 degrees.
    const float angle = (static_cast<float>(i) - static_cast<float>(studs - 1) / 2.0f) * kStudSpread;
    // With kStudSpread at 28, two studs stand at -14 and +14 degrees, three at -28, 0 and +28.
    // Neighbours on the 0.35 radius are then about 0.169 apart, just over the stud's width of
    // 0.16, so a smaller spread would make them touch.
    const float rad = angle * 3.14159265f / 180.0f;
    // Sine gives x and negative cosine gives z, so angle 0 points straight back. The centre is
    // 0.048 above the plate and the stud is 0.128 high, so its underside sinks slightly into the
    // plate.
    const Vec3 at{kStudRadius * std::sin(rad), kPlateHeight + kStudSize * 0.3f, -kStudRadius * std::cos(rad)};
    parts.push_back(ModelPart::Make("badgeStud", ShapeKind::Sphere, at, {kStudSize, kStudSize * 0.8f, kStudSize}, kStudColor));
  }
  return parts;
}

mg::ModelDesc* BoardVisuals::DressMonster(mg::GameObject& monster, int32_t formId, int32_t starNumber) {
  const LoadedModel& loaded = CachedModel(monster.scene().services().assetsDir, formId);
  // A copy, because the cached parts are shared by the monsters of this form; adding the badge to
  // the original would pile up studs with each new monster.
  std::vector<ModelPart> parts = loaded.parts;
  for (ModelPart& p : StarBadge(starNumber)) parts.push_back(std::move(p));
  mg::ModelDesc* model = ReplaceModel(monster, std::move(parts), loaded.shadow, false);
  // The unit fades every renderer it carries; this one covers the whole model.
  if (!monster.GetComponent<mg::Renderer>()) monster.AddComponent<mg::Renderer>();
  return model;
}

void BoardVisuals::DressTile(mg::GameObject& tile, bool playerSide, int32_t row, int32_t column) {
  // The parity of row plus column flips with one step along either axis, so tiles that share a
  // side get different shades.
  const int shade = (row + column) & 1;
  const Color top = playerSide ? kPlayerTile[shade] : kEnemyTile[shade];
  const Color edge = kTileEdge[playerSide ? 0 : 1];
  const float slab = kTileSide - 2 * kTileBevel;
  // In world units the edge spans y -0.14 to -0.02 and the top slab -0.04 to 0. The glow reaches
  // 0.004 and is 1.12 wide against the slab's 1.04, so once visible it covers the slab completely
  // without sharing its surface.
  std::vector<ModelPart> parts = {
      ModelPart::Make("edge", ShapeKind::Box, {0, kTileTop - kSlabHeight - kEdgeHeight / 2 + 0.02f, 0},
           {kTileSide, kEdgeHeight, kTileSide}, edge),
      ModelPart::Make("top", ShapeKind::Box, {0, kTileTop - kSlabHeight / 2, 0}, {slab, kSlabHeight, slab}, top),
      ModelPart::Make("glow", ShapeKind::Box, {0, kTileTop - kSlabHeight / 2 + 0.004f, 0},
           {kTileSide - kTileBevel, kSlabHeight, kTileSide - kTileBevel}, kTileGlow),
  };
  // Index 2 is the glow, so the order of the list above matters here; SetTileLit finds the part by
  // its name instead.
  parts[2].visible = false;
  // Parts are given in world units; the board builds tiles scaled down.
  const Vec3 s = tile.transform().lossyScale();
  for (ModelPart& p : parts) {
    p.position = {p.position.x / s.x, p.position.y / s.y, p.position.z / s.z};
    p.scale = {p.scale.x / s.x, p.scale.y / s.y, p.scale.z / s.z};
  }
  ReplaceModel(tile, std::move(parts), 0, true);
}

void BoardVisuals::SetTileLit(mg::GameObject& tile, bool lit) {
  // A tile that has not been dressed has no model or no glow part, and the call then does nothing.
  if (auto* model = tile.GetComponent<mg::ModelDesc>())
    if (ModelPart* glow = model->FindPart("glow")) glow->visible = lit;
}

void BoardVisuals::DressHeroZone(mg::GameObject& zone, mg::Vec2 size) {
  // The sheet spans y 0.005 to 0.015, just clear of a lit tile's glow at 0.004, so the two
  // surfaces do not fight over the same depth.
  std::vector<ModelPart> parts = {
      ModelPart::Make("fill", ShapeKind::Box, {0, kTileTop + 0.01f, 0}, {size.x, 0.01f, size.y}, kZoneFill),
  };
  AddFrame(parts, size.x, size.y, 0.09f, 0.05f, kTileTop + 0.01f, kZoneFrame);
  ReplaceModel(zone, std::move(parts), 0, true);
}

void BoardVisuals::DressCellMark(mg::GameObject& mark, float side) {
  std::vector<ModelPart> parts;
  // Centred at 0.03 with a height of 0.06, the frame rests on the plane and rises above the zone's
  // frame, which ends at 0.035. The mark stays visible where both are shown.
  AddFrame(parts, side, side, 0.08f, 0.06f, 0.03f, kMarkColor);
  // Not scenery: the mark goes from tile to tile, so its picture must not be kept.
  ReplaceModel(mark, std::move(parts), 0, false);
}

mg::GameObject* BoardVisuals::CreateGround(mg::Scene& scene, Vec3 centre, mg::Vec2 size) {
  mg::GameObject* go = scene.CreateObject("Ground");
  // The centre's height is dropped because the part heights below are measured from the plane y =
  // 0.
  go->transform().localPosition = {centre.x, 0, centre.z};
  const float bedX = size.x + 0.5f, bedZ = size.y + 0.5f;
  // Each layer is centred half its thickness below its top: the grass at -0.66 with thickness 1
  // ends at -0.16, and the bed fills -0.16 to -0.06. The rim ends at -0.10 and reaches 0.15
  // further out on each side, which forms a low step around the bed.
  std::vector<ModelPart> parts = {
      ModelPart::Make("grass", ShapeKind::Box, {0, kGrassTop - 0.5f, 0}, {80, 1, 80}, Hex(0x79C95A)),
      ModelPart::Make("bedRim", ShapeKind::Box, {0, (kBedTop + kGrassTop) / 2 - 0.02f, 0},
           {bedX + 0.3f, kBedTop - kGrassTop - 0.04f, bedZ + 0.3f}, Hex(0xA87B50)),
      ModelPart::Make("bed", ShapeKind::Box, {0, (kBedTop + kGrassTop) / 2, 0}, {bedX, kBedTop - kGrassTop, bedZ},
           Hex(0xDDCDA8)),
      // The line between the two sides.
      ModelPart::Make("midLine", ShapeKind::Box, {0, kBedTop + 0.005f, 0}, {bedX - 0.1f, 0.01f, 0.06f}, Hex(0xFFFFFF)),
  };
  // Lies 1.3 beyond the bed's side. The offsets below pull scenery in by at most 0.8, so the
  // centres of items placed from edgeX stay at least 0.5 outside the bed, whatever the board's
  // width.
  const float edgeX = bedX / 2 + 1.3f;
  const float edgeZ = bedZ / 2;
  AddTree(parts, {-edgeX - 0.4f, kGrassTop, edgeZ - 1.0f}, 1.1f, Hex(0x3FA34D));
  AddTree(parts, {edgeX + 0.5f, kGrassTop, edgeZ - 2.5f}, 1.3f, Hex(0x4DB35A));
  AddTree(parts, {-edgeX - 0.2f, kGrassTop, -1.5f}, 0.9f, Hex(0x4DB35A));
  AddTree(parts, {edgeX + 0.3f, kGrassTop, 1.8f}, 1.0f, Hex(0x3FA34D));
  AddTree(parts, {-1.8f, kGrassTop, edgeZ + 2.2f}, 1.4f, Hex(0x3FA34D));
  AddTree(parts, {2.6f, kGrassTop, edgeZ + 1.9f}, 1.2f, Hex(0x4DB35A));
  AddBush(parts, {-edgeX + 0.4f, kGrassTop + 0.1f, -edgeZ + 1.0f}, 0.6f, Hex(0x5CBF4E));
  AddBush(parts, {edgeX - 0.3f, kGrassTop + 0.1f, -edgeZ + 2.2f}, 0.55f, Hex(0x5CBF4E));
  AddBush(parts, {0.4f, kGrassTop + 0.1f, edgeZ + 1.0f}, 0.6f, Hex(0x5CBF4E));
  AddRock(parts, {edgeX - 0.5f, kGrassTop, -0.5f}, 0.5f, 20);
  AddRock(parts, {-edgeX + 0.5f, kGrassTop, 2.8f}, 0.4f, -35);
  const Color petals[] = {Hex(0xFF8FB8), Hex(0xFFE066), Hex(0xFFFFFF)};
  const Vec3 flowerAt[] = {{-edgeX + 0.3f, 0, -3.2f}, {-edgeX + 0.8f, 0, 0.6f}, {-edgeX + 0.2f, 0, 4.4f},
                           {edgeX - 0.6f, 0, -3.6f}, {edgeX - 0.2f, 0, 0.9f},   {edgeX - 0.7f, 0, 3.9f},
                           {-1.0f, 0, edgeZ + 0.6f},  {1.6f, 0, edgeZ + 0.5f}};
  // The positions hold y = 0 and are lowered to the grass here. The colours repeat in turn, so the
  // eight flowers use petals 0, 1, 2, 0, 1, 2, 0, 1.
  for (size_t i = 0; i < std::size(flowerAt); ++i)
    AddFlower(parts, flowerAt[i] + Vec3{0, kGrassTop, 0}, petals[i % std::size(petals)]);
  ReplaceModel(*go, std::move(parts), 0, true);
  return go;
}
