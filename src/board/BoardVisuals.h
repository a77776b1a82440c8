#pragma once
// The look of the board, all built from shapes: each monster form's model
// (Models/<id>.json) with a star badge on its base, the tiles, the grass and
// the stone bed around the board, the player zone's highlight, the marker
// under the hovered tile, and the lit tile.
//
// A monster model's parts follow the nodes the unit's clips move ("Body",
// "Body/Head", "Body/WeaponHand", "Body/OffHand"), so the clips move the
// parts on them. Models face +z; the board turns the enemy's round.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/Math.h"
#include "platform/ModelDesc.h"

namespace mg {
class GameObject;
class Resources;
class Scene;
}  // namespace mg
class GameContent;

class BoardVisuals {
 public:
  // A whole monster model stays small, so a full fight draws quickly: the
  // file's parts plus the badge (a base plate and up to three studs).
  static constexpr int kMaxParts = 14;
  static constexpr int kBadgeParts = 4;
  static constexpr int kMaxFileParts = kMaxParts - kBadgeParts;
  static constexpr const char* kFolder = "Models";

  // The nodes a part may follow; "" is the monster's own object.
  static const std::vector<std::string>& Bones();

  // "Models/<id>.json".
  static std::string ModelFile(int32_t formId);

  // Reads and checks one form's model file. On a fault returns false with one
  // line in `error` naming the file and the member that is wrong; `out` is
  // left untouched.
  static bool LoadModel(const mg::Resources& res, int32_t formId, mg::ModelDesc* out, std::string* error);
  // Every form of `content` has a sound model file under `assetsDir`; else
  // false with the first fault's line.
  static bool ValidateModels(const GameContent& content, const std::string& assetsDir, std::string* error);

  // The badge on a model's base: the plate's colour marks the band of three
  // stars the form is in, the gold studs its place in that band (1 to 3).
  static std::vector<mg::ModelPart> StarBadge(int32_t starNumber);

  // Gives a freshly made monster its form's model, its badge, and a renderer
  // over the whole model so fades of the unit reach every part. A missing or
  // broken file is logged once and the monster gets a plain stand-in.
  static mg::ModelDesc* DressMonster(mg::GameObject& monster, int32_t formId, int32_t starNumber);

  // Tile looks: the player's side in blue, the enemy's in rose, checkered.
  // `row` and `column` place it in the checker pattern.
  static void DressTile(mg::GameObject& tile, bool playerSide, int32_t row, int32_t column);
  // The hovered tile's glow while a monster is dragged over it.
  static void SetTileLit(mg::GameObject& tile, bool lit);

  // The highlight over the player's tiles while a monster is held: `size` in
  // world units (x across, y along z).
  static void DressHeroZone(mg::GameObject& zone, mg::Vec2 size);
  // The frame around the hovered tile; `side` is the tile's width.
  static void DressCellMark(mg::GameObject& mark, float side);

  // The stone bed under the board, the grass field round it, and a few trees
  // and rocks at the edges. `centre` is the board's centre, `size` its extent.
  static mg::GameObject* CreateGround(mg::Scene& scene, mg::Vec3 centre, mg::Vec2 size);
};
