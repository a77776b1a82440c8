#pragma once
// The dump's members about the shell around the board: opened addresses,
// music, tutorial flags and hints, and the state of the settings and
// collection popups (added to their entries of `popups`).
#include "platform/Json.h"

class GameApp;

class ShellDump {
 public:
  static void AddTo(GameApp& app, mg::Json& dump);
};
