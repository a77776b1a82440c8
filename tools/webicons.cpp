// The page's home-screen icons, drawn by the game's renderer from its own
// sprites: a chest on the board's blue with a coin, edge to edge so a phone
// may mask it to any shape. Writes icon-192.png and icon-512.png:
//   xvfb-run -a build/test-plain/webicons web/
#include <cstdio>
#include <string>

#include "app/render/GlRenderer.h"
#include "app/window/Window.h"
#include "platform/Camera.h"
#include "platform/Clock.h"
#include "platform/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace {

// An image of `sprite` over the fractions [x0, x1] x [y0, y1] of the icon (y up).
void Layer(mg::Scene& scene, mg::Transform* root, const char* sprite, mg::Rect area, mg::Color color) {
  mg::GameObject* go = scene.CreateObject(sprite, root);
  auto* rt = go->AddComponent<mg::RectTransform>();
  rt->anchorMin = {area.x, area.y};
  rt->anchorMax = {area.x + area.width, area.y + area.height};
  rt->sizeDelta = {0, 0};
  auto* image = go->AddComponent<mg::Image>();
  image->sprite = sprite;
  image->color = color;
}

bool Draw(int side, const std::string& path) {
  std::string error;
  mg::WindowOptions options;
  options.width = options.height = side;
  options.hidden = true;
  auto window = mg::Window::Open(options, &error);
  auto renderer = window ? mg::GlRenderer::Create(&error) : nullptr;
  if (!renderer) {
    std::fprintf(stderr, "error: %s\n", error.c_str());
    return false;
  }
  if (window->drawableSize().width != side || window->drawableSize().height != side) {
    std::fprintf(stderr, "error: the window draws %dx%d, not %dx%d\n", window->drawableSize().width,
                 window->drawableSize().height, side, side);
    return false;
  }
  mg::SteppedClock clock(1.0f / 60.0f);
  mg::Services services;
  services.clock = &clock;
  services.screen = window->drawableSize();
  mg::Scene scene(services);
  mg::Scene::MakeCurrent current(scene);
  mg::GameObject* cam = scene.CreateObject("Main Camera");
  scene.SetMainCamera(cam->AddComponent<mg::Camera>());
  mg::GameObject* root = scene.CreateObject("Icon");
  root->AddComponent<mg::Canvas>()->referenceResolution = {1000, 1000};  // the icon's square
  Layer(scene, &root->transform(), "", {0, 0, 1, 1}, {0.66f, 0.85f, 0.96f, 1});  // the player's tiles
  Layer(scene, &root->transform(), "glow", {0.02f, 0.02f, 0.96f, 0.96f}, {1, 1, 1, 0.9f});
  Layer(scene, &root->transform(), "chest", {0.2f, 0.18f, 0.6f, 0.6f}, mg::Color::White());
  Layer(scene, &root->transform(), "coin", {0.56f, 0.56f, 0.26f, 0.26f}, mg::Color::White());
  for (int frame = 0; frame < 3; ++frame) {
    scene.Tick();
    renderer->Render(scene);
  }
  if (!renderer->Screenshot(path, &error)) {
    std::fprintf(stderr, "error: %s\n", error.c_str());
    return false;
  }
  std::printf("%s\n", path.c_str());
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: webicons DIR\n");
    return 2;
  }
  const std::string dir = argv[1];
  for (int side : {192, 512})
    if (!Draw(side, dir + "/icon-" + std::to_string(side) + ".png")) return 1;
  return 0;
}
