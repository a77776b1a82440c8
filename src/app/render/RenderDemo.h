#pragma once
// A small scene that shows what the renderer draws: a board with tiles, a few
// shape-built monsters with shadows, an effect and a beam, and a canvas of
// buttons, icons and outlined numbers. For the hidden demo path of the app
// and for tests that look at pixels.
#include <string>

namespace mg {

class Scene;

// Fills `scene` (whose screen is already set) with the demo.
void BuildRenderDemo(Scene& scene);

// Opens a window, runs the demo for a second of stepped frames, and writes
// the last frame to `pngPath`. 0 on success; 1 after one error line.
int RunRenderDemo(const std::string& pngPath);

}  // namespace mg
