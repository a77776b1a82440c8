#pragma once
// What the page's own scripts (and the browser tests, playing with real
// touches) may ask of the running game, from the console:
//   Module.ccall("mergeling_dump", "string")             the script's dump
//   Module.ccall("mergeling_point", "string", ["string"], ["HUD/_buyRangeButton"])
//   Module.ccall("mergeling_point", "string", ["string"], ["tile 3"])
// A point is "x y" in canvas pixels (a control's centre, a player tile's
// centre), or empty when there is no such thing on screen.
class GameApp;

namespace PageHooks {
// The game the hooks answer for; nullptr before it starts.
void Attach(GameApp* app);
}  // namespace PageHooks
