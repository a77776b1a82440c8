#pragma once
// Builds the game scene: the managers in the order the start-up needs, the
// camera with its two poses, the board and the HUD.
#include <string>

namespace mg {
class Scene;
}
class GameContent;

// Creates every root object of the game in `scene`. The content was loaded
// (and validated) by the caller.
void BuildGameScene(mg::Scene& scene, const GameContent& content);
