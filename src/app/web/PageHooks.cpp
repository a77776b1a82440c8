/*
 * Lets the page's scripts query and drive the running game through exported C functions. Attach
 * sets the game pointer that most of them check first, while the popup list goes through
 * UIManager's instance instead. The text answers share one string, so a returned pointer holds
 * only until the next text call.
 */
#include "app/web/PageHooks.h"

#include <GLES3/gl3.h>
#include <emscripten.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "app/ControlPaths.h"
#include "app/GameApp.h"
#include "app/StateDump.h"
#include "board/MapGridManager.h"
#include "board/TileGrid.h"
#include "platform/Camera.h"
#include "platform/Scene.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "ui/BasePopup.h"
#include "ui/PopupManager.h"
#include "ui/UIManager.h"

namespace {
GameApp* g_app = nullptr;
std::string g_answer;  // kept until the next call: the page copies it out
}  // namespace

void PageHooks::Attach(GameApp* app) { g_app = app; }

extern "C" {

EMSCRIPTEN_KEEPALIVE const char* mergeling_dump() {
  g_answer.clear();
  // The replace handler writes U+FFFD for invalid UTF-8, where the default one would throw.
  if (g_app && g_app->scene())
    g_answer = StateDump::Make(*g_app).dump(-1, ' ', false, mg::Json::error_handler_t::replace);
  return g_answer.c_str();
}

EMSCRIPTEN_KEEPALIVE const char* mergeling_point(const char* what) {
  g_answer.clear();
  mg::Scene* scene = g_app ? g_app->scene() : nullptr;
  if (!scene) return g_answer.c_str();
  const std::string name = what;
  if (name.rfind("tile ", 0) == 0) {
    auto* grid = MapGridManager::Instance;
    auto* cam = UIManager::Instance ? UIManager::Instance->mainCam : nullptr;
    // The number starts after the five characters of "tile ", so "tile 3" gives index 3; an index
    // past the list leaves the answer empty.
    size_t id = std::strtoul(name.c_str() + 5, nullptr, 10);
    if (grid && cam && id < grid->listPlayerTile.size()) {
      mg::Vec3 p = cam->WorldToScreenPoint(grid->listPlayerTile[id]->transform().position());
      g_answer = std::to_string(p.x) + " " + std::to_string(p.y);
    }
    return g_answer.c_str();
  }
  std::string why;
  // The reason for a failed lookup stays here: the page sees only an empty answer.
  mg::GameObject* go = ControlPaths::Resolve(*scene, name, &why);
  if (go && ControlPaths::Visible(go)) {
    mg::Rect r = go->GetComponent<mg::RectTransform>()->GetScreenRect();
    g_answer = std::to_string(r.x + r.width * 0.5f) + " " + std::to_string(r.y + r.height * 0.5f);
  }
  return g_answer.c_str();
}

EMSCRIPTEN_KEEPALIVE const char* mergeling_popup_images() {
  mg::Json images = mg::Json::array();
  PopupManager* popups = UIManager::Instance ? UIManager::Instance->popupManager : nullptr;
  if (popups && !popups->openPopups().empty()) {
    std::vector<mg::Image*> found;
    popups->openPopups().back()->gameObject->GetComponentsInChildren<mg::Image>(found);
    for (mg::Image* image : found) {
      auto* rt = image->gameObject->GetComponent<mg::RectTransform>();
      // Disabled and fully transparent images are left out.
      if (!rt || !image->enabled() || image->color.a <= 0) continue;
      mg::Rect r = rt->GetScreenRect();
      images.push_back({{"sprite", image->sprite}, {"x", r.x}, {"y", r.y}, {"w", r.width}, {"h", r.height}});
    }
  }
  g_answer = images.dump();
  return g_answer.c_str();
}

EMSCRIPTEN_KEEPALIVE double mergeling_frames(int frames) {
  // This also keeps the division below from a zero count.
  if (!g_app || frames <= 0) return 0;
  const double start = emscripten_get_now();
  for (int i = 0; i < frames; ++i) {
    g_app->Frame();
    glFinish();  // a frame is done when the GL has drawn it
  }
  // The mean over the run: 600 frames in 3000 ms give 5.
  return (emscripten_get_now() - start) / frames;
}

EMSCRIPTEN_KEEPALIVE void mergeling_focus(int hasFocus) {
  // Goes straight to the scene, not through the window's event queue, so it takes effect without
  // waiting for a Poll.
  if (mg::Scene* scene = g_app ? g_app->scene() : nullptr) scene->Focus(hasFocus != 0);
}

}  // extern "C"
