// Draws the battle view with 40 units, their bars and effects in a real window
// (software GL under Xvfb on CI machines) and reports milliseconds per frame for
// the render pass alone and for the whole frame, and the allocations the render
// pass makes per frame once warm.
//
//   xvfb-run -a build/.../bench/render_bench            600 frames
//   render_bench --frames=30                            as the tests run it
//   render_bench --print-store     the store's items for the same battle, as
//                                  JSON (the browser's figures start from them)
// Without a display it says so and exits 0 (nothing to measure).
#include <epoxy/gl.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <string>
#include <variant>

#include "BenchSupport.h"
#include "app/GameScene.h"
#include "app/render/GlRenderer.h"
#include "app/window/Window.h"
#include "board/DataLevelToSave.h"
#include "board/HomeManager.h"
#include "data/GameContent.h"
#include "data/PlayerData.h"
#include "data/PlayerManager.h"
#include "data/StringConstant.h"
#include "platform/Audio.h"
#include "platform/Clock.h"
#include "platform/Json.h"
#include "platform/KeyValueStore.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/Scene.h"


namespace {

constexpr float kStep = 1.0f / 60.0f;

double Ms(std::chrono::steady_clock::duration d) {
  return std::chrono::duration<double, std::milli>(d).count();
}

}  // namespace

int main(int argc, char** argv) {
  int frames = 600;
  bool printStore = false;
  for (int i = 1; i < argc; ++i) {
    if (std::strncmp(argv[i], "--frames=", 9) == 0) frames = std::atoi(argv[i] + 9);
    if (std::strcmp(argv[i], "--print-store") == 0) printStore = true;
  }
  if (printStore) {
    mg::MemoryStore store;
    bench::StoreBoards(store);
    mg::Json items = mg::Json::object();
    for (const auto& [key, value] : store.All())
      if (auto* text = std::get_if<std::string>(&value)) items[key] = *text;
    std::printf("%s\n", items.dump().c_str());
    return 0;
  }

  std::string error;
  mg::WindowOptions wo;
  wo.hidden = true;
  auto window = mg::Window::Open(wo, &error);
  if (!window) {
    std::printf("render_bench: skipped: %s\n", error.c_str());
    return 0;
  }
  auto renderer = mg::GlRenderer::Create(&error);
  if (!renderer) {
    std::fprintf(stderr, "render_bench: %s\n", error.c_str());
    return 1;
  }
  auto content = GameContent::Load(MERGELING_ASSETS_DIR, &error);
  if (!content) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return 1;
  }

  mg::Log::SetStderr(false);
  mg::MemoryStore store;
  bench::StoreBoards(store);
  mg::SteppedClock clock(kStep);
  mg::Random random(7);
  mg::SilentAudio audio;
  mg::Services s;
  s.clock = &clock;
  s.store = &store;
  s.random = &random;
  s.audio = &audio;
  s.assetsDir = MERGELING_ASSETS_DIR;
  s.screen = window->drawableSize();
  {
    mg::Scene scene(s);
    mg::Scene::MakeCurrent sceneCurrent{scene};
    BuildGameScene(scene, *content);
    for (int i = 0; i < 600 && !(HomeManager::Instance && HomeManager::Instance->readyToDragMonster); ++i)
      scene.Tick();
    if (!HomeManager::Instance) return 1;
    HomeManager::Instance->OnClickFight();
    // Into the battle view, units walking and striking.
    for (int i = 0; i < 90; ++i) {
      scene.Tick();
      renderer->Render(scene);
      window->Present();
    }

    double renderMs = 0, frameMs = 0;
    uint64_t renderAllocations = 0;
    for (int i = 0; i < frames; ++i) {
      auto t0 = std::chrono::steady_clock::now();
      window->Poll(scene.input());
      scene.Tick();
      auto t1 = std::chrono::steady_clock::now();
      uint64_t a0 = bench::allocations.load(std::memory_order_relaxed);
      renderer->Render(scene);
      glFinish();  // the pass is done only when the GL has drawn it
      renderAllocations += bench::allocations.load(std::memory_order_relaxed) - a0;
      auto t2 = std::chrono::steady_clock::now();
      window->Present();
      auto t3 = std::chrono::steady_clock::now();
      renderMs += Ms(t2 - t1);
      frameMs += Ms(t3 - t0);
    }
    const double n = frames > 0 ? frames : 1;
    std::printf("render_bench: %d frames, %dx%d, 40 units\n", frames, s.screen.width, s.screen.height);
    std::printf("  render pass   %.3f ms/frame\n", renderMs / n);
    std::printf("  whole frame   %.3f ms/frame (%.0f FPS)\n", frameMs / n, 1000.0 * n / frameMs);
    std::printf("  render allocations per frame %.2f\n", static_cast<double>(renderAllocations) / n);
  }
  return 0;
}
