#pragma once
// The state of the running game as one JSON object, for `dump`.
#include "platform/Json.h"

class GameApp;

struct StateDump {
  static mg::Json Make(GameApp& app);
};
