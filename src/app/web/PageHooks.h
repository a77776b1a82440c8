#pragma once
// What the page's own scripts (and the browser tests, playing with real
// touches) may ask of the running game, from the console:
//   Module.ccall("mergeling_dump", "string")             the script's dump
//   Module.ccall("mergeling_point", "string", ["string"], ["HUD/_buyRangeButton"])
//   Module.ccall("mergeling_point", "string", ["string"], ["tile 3"])
// A point is "x y" in canvas pixels (a control's centre, a player tile's
// centre), or empty when there is no such thing on screen.
//   Module.ccall("mergeling_popup_images", "string")      the top popup's images
//   Module.ccall("mergeling_frames", "number", ["number"], [600])
// The popup's images are a JSON list of {"sprite", "x", "y", "w", "h"}, each
// drawn image of the popup opened last (empty without one);
// frames plays that many frames at once and gives the milliseconds per
// frame, drawing included (for the figures; the game's clock runs on).
//   Module.ccall("mergeling_focus", null, ["number"], [0])  the page is going away or hidden
// The page calls the last one on visibilitychange and pagehide: the game
// loses focus as a desktop window does, and saves there and then (a phone
// may end a background tab without another frame).
class GameApp;

namespace PageHooks {
// The game the hooks answer for; nullptr before it starts.
void Attach(GameApp* app);
}  // namespace PageHooks
