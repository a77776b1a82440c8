// Drawing into a real window; runs only with a display (xvfb-run -a).
#include <cstdlib>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#ifdef MERGELING_WINDOW
#include "app/render/GlRenderer.h"
#include "app/render/RenderDemo.h"
#include "app/window/Window.h"
#include "platform/Camera.h"
#include "platform/Clock.h"
#include "platform/Scene.h"
#include "platform/ui/RectTransform.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#define MG_LSAN_DISABLE() __lsan_disable()
#else
#define MG_LSAN_DISABLE() ((void)0)
#endif

// The GL driver and the desktop bus keep memory until the process ends;
// report only what is ours.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libdbus-1.so\nleak:libGLX_mesa.so\nleak:swrast_dri.so\nleak:libLLVM\nleak:libX11.so\n"
         "leak:libxcb.so\nleak:libSDL2\nleak:libglapi.so\nleak:libgallium\n";
}

namespace mg {
namespace {

struct Rgb {
  int r, g, b;
};

class DisplayTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display; run under xvfb-run -a";
    // The driver's own allocations (some from generated code no suppression can
    // name) are not leaks of ours; the other tests check our code for leaks.
    MG_LSAN_DISABLE();
    Open(WindowOptions{});
  }

  void Open(const WindowOptions& options) {
    renderer_.reset();
    window_.reset();
    std::string error;
    window_ = Window::Open(options, &error);
    ASSERT_TRUE(window_) << error;
    renderer_ = GlRenderer::Create(&error);
    ASSERT_TRUE(renderer_) << error;
    services_.clock = &clock_;
    services_.screen = window_->drawableSize();
  }

  void Frames(Scene& scene, int n) {
    for (int i = 0; i < n; ++i) {
      window_->Poll(scene.input());
      scene.Tick();
      renderer_->Render(scene);
      if (i + 1 < n) window_->Present();
    }
    pixels_ = renderer_->ReadPixels(&width_, &height_);
  }

  Rgb At(int x, int y) const {
    const unsigned char* p = &pixels_[(static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)) * 4];
    return {p[0], p[1], p[2]};
  }

  // Distinct colours in a region: a flat fill has one or two, text and shapes many.
  int Variety(Rect r, int step = 2) const {
    std::vector<int> seen;
    for (int y = static_cast<int>(r.y); y < static_cast<int>(r.yMax()); y += step)
      for (int x = static_cast<int>(r.x); x < static_cast<int>(r.xMax()); x += step) {
        Rgb c = At(x, y);
        int key = (c.r / 16) << 8 | (c.g / 16) << 4 | (c.b / 16);
        bool known = false;
        for (int k : seen) known = known || k == key;
        if (!known) seen.push_back(key);
      }
    return static_cast<int>(seen.size());
  }

  std::unique_ptr<Window> window_;
  std::unique_ptr<GlRenderer> renderer_;
  SteppedClock clock_{1.0f / 60.0f};
  Services services_;
  std::vector<unsigned char> pixels_;
  int width_ = 0, height_ = 0;
};

TEST_F(DisplayTest, DemoFrameShowsBoardUnitsAndHud) {
  Scene scene(services_);
  BuildRenderDemo(scene);
  Frames(scene, 30);
  ASSERT_EQ(width_, services_.screen.width);
  ASSERT_GT(renderer_->stats().parts, 100);
  ASSERT_GT(renderer_->stats().particles, 0);
  ASSERT_GT(renderer_->stats().uiQuads, 50);

  // Not blank: the whole frame holds many colours.
  EXPECT_GT(Variety({0, 0, static_cast<float>(width_), static_cast<float>(height_)}, 6), 40);

  // The coin counter holds text: light glyph pixels over the dark pill.
  GameObject* hud = scene.FindRoot("HUD");
  ASSERT_TRUE(hud);
  Rect coin = RectTransform::ScreenRectOf(*hud->transform().Find("CoinPill/_myCoin"));
  int light = 0;
  for (int y = static_cast<int>(coin.y); y < static_cast<int>(coin.yMax()); ++y)
    for (int x = static_cast<int>(coin.x); x < static_cast<int>(coin.xMax()); ++x) {
      Rgb c = At(x, y);
      light += c.r > 200 && c.g > 200 && c.b > 200;
    }
  EXPECT_GT(light, 100);

  // A unit on the board covers its screen point with something that is not sky or deck.
  Vec3 unit = Camera::main()->WorldToScreenPoint({-1.1f, 0.55f, -1.82f});
  Rgb c = At(static_cast<int>(unit.x), static_cast<int>(unit.y));
  EXPECT_GT(c.b, c.r) << "the blue unit is drawn where the camera puts it";

  if (const char* out = std::getenv("MERGELING_RENDER_DEMO_PNG")) {
    std::string error;
    EXPECT_TRUE(renderer_->Screenshot(out, &error)) << error;
  }
}

TEST_F(DisplayTest, LandscapeWindowCentresThePortraitCanvas) {
  WindowOptions wide;
  wide.width = 1200;
  wide.height = 600;
  Open(wide);
  ASSERT_EQ(services_.screen.width, 1200);
  Scene scene(services_);
  BuildRenderDemo(scene);
  Frames(scene, 2);
  Rect fight = RectTransform::ScreenRectOf(*scene.FindRoot("HUD")->transform().Find("_fightButton"));
  EXPECT_NEAR(fight.center().x, 600, 1);
  // Inside the button, beside the short second line of its label: its orange face, not the sky.
  Rgb c = At(static_cast<int>(fight.x + fight.width * 0.08f), static_cast<int>(fight.y + fight.height * 0.65f));
  EXPECT_GT(c.r, 200);
  EXPECT_LT(c.b, 120);
}

TEST_F(DisplayTest, ScreenshotToAMissingFolderFailsWithOneLine) {
  Scene scene(services_);
  BuildRenderDemo(scene);
  Frames(scene, 1);
  std::string error;
  EXPECT_FALSE(renderer_->Screenshot("/nonexistent-dir/shot.png", &error));
  EXPECT_NE(error.find("/nonexistent-dir/shot.png"), std::string::npos);
  EXPECT_EQ(error.find('\n'), std::string::npos);
}

}  // namespace
}  // namespace mg
#endif
