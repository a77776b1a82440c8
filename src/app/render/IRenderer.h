#pragma once
// What the app asks of a renderer. The scene never sees it: the renderer
// reads the scene's objects each frame and draws them.
#include <string>

namespace mg {

class Scene;

class IRenderer {
 public:
  virtual ~IRenderer() = default;
  // Draws the scene into the current frame, sized as the scene's screen.
  virtual void Render(Scene& scene) = 0;
  // Writes the frame last drawn (before it is presented) as a PNG file;
  // false with one line in `error` when it cannot.
  virtual bool Screenshot(const std::string& path, std::string* error) = 0;
};

}  // namespace mg
