#pragma once
// The board's object templates: one per monster form ("Prefabs/Monsters/<id>"),
// the tile, and the pooled spawn effect.
#include "platform/Scene.h"

class GameContent;

namespace BoardTemplates {
inline constexpr const char* kTile = "Prefabs/Board/Tile";
inline constexpr const char* kPool = "MyPool";
inline constexpr const char* kSpawnFx = "FX_MagicYellowCircle";
inline constexpr float kSpawnFxLifetime = 1.0f;
// A tile is built at a tenth of its size, as the board places it: the
// collider then covers 1.2 x 1.2 units with its top face on the tile's plane.
inline constexpr float kTileColliderSide = 12.0f;
}  // namespace BoardTemplates

// Registers the monster and tile templates in the scene, and the spawn effect
// in the pool "MyPool" when the pool exists.
void RegisterBoardTemplates(mg::Scene& scene, const GameContent& content);
