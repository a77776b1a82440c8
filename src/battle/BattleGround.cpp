/*
 * Defines the shared board pointer; while null, Spots() returns an empty list.
 */
#include "battle/BattleGround.h"

BattleGround* BattleGround::Instance = nullptr;
