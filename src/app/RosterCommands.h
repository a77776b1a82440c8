#pragma once
// Script commands that lay out a board at once, for scenarios and shots:
//   desk TILE:FORM ...               the player's desk (tiles 0-19), saved, its
//                                    forms added to the collection
//   enemies FORM@TILE[:HP,DEF,DMG]   the current level's enemies (tiles 20-39),
//                                    with optional bonus multipliers
// Each returns "" or what was wrong with the line.
#include <vector>

struct ScriptCommand;

namespace RosterCommands {

// These commands' rows of the command table.
std::vector<ScriptCommand> Commands();

}  // namespace RosterCommands
