#pragma once
// Registers the board's object templates: every monster form, the tile and
// the pooled spawn effect.
#include "platform/Scene.h"

class GameContent;

void RegisterBoardTemplates(mg::Scene& scene, const GameContent& content);
