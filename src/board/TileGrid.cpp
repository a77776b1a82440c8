/*
 * Sets a tile's form id, pointer and handle together, so LiveMonster agrees with them.
 */
#include "board/TileGrid.h"

void TileGrid::SetMonster(int32_t formId, mg::GameObject* monster) {
  monsterId = formId;
  monsterOnTile = monster;
  _monsterHandle = monster ? monster->handle() : mg::ObjectHandle{};
}
