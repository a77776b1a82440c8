#include "board/BoardTemplates.h"

#include "data/GameContent.h"

void RegisterBoardTemplates(mg::Scene&, const GameContent&) {}
