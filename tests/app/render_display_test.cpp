// Drawing into a real window; runs only with a display (xvfb-run -a).
#include <algorithm>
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
#include "platform/ModelDesc.h"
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
  Scene::MakeCurrent sceneCurrent{scene};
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
  Vec3 unit = scene.mainCamera()->WorldToScreenPoint({-1.1f, 0.55f, -1.82f});
  Rgb c = At(static_cast<int>(unit.x), static_cast<int>(unit.y));
  EXPECT_GT(c.b, c.r) << "the blue unit is drawn where the camera puts it";

  if (const char* out = std::getenv("MERGELING_RENDER_DEMO_PNG")) {
    std::string error;
    EXPECT_TRUE(renderer_->Screenshot(out, &error)) << error;
  }
}

// The scenery's kept picture must look exactly like the scenery drawn afresh,
// and must follow any change to it at once.
TEST_F(DisplayTest, KeptSceneryLooksAsDrawnAfreshAndFollowsChanges) {
  Scene scene(services_);
  Scene::MakeCurrent sceneCurrent{scene};
  GameObject* camObject = scene.CreateObject("Main Camera");
  Camera* camera = camObject->AddComponent<Camera>();
  camObject->transform().localPosition = {0, 6, -6};
  camObject->transform().localRotation = Quat::LookRotation(Vec3{0, 0, 0} - camObject->transform().localPosition);
  scene.SetMainCamera(camera);
  auto box = [&](const char* name, Vec3 at, Vec3 size, Color c, bool scenery, float shadow) {
    ModelDesc* m = scene.CreateObject(name)->AddComponent<ModelDesc>();
    m->transform().localPosition = at;
    m->parts = {ModelPart::Make("body", ShapeKind::Box, {0, 0, 0}, size, c)};
    m->isStatic = scenery;
    m->shadowRadius = shadow;
    return m;
  };
  box("Ground", {0, -0.5f, 0}, {40, 1, 40}, Color(0.3f, 0.7f, 0.3f), true, 0);
  ModelDesc* tile = box("Tile", {-1.5f, 0.05f, 0}, {1.5f, 0.1f, 1.5f}, Color(0.2f, 0.4f, 0.9f), true, 0.6f);
  ModelDesc* unit = box("Unit", {1.5f, 0.5f, 0}, {0.8f, 1, 0.8f}, Color(0.9f, 0.3f, 0.2f), false, 0.5f);

  // Drawn in another order, a few edge pixels may round one level apart.
  auto expectAlike = [&](const std::vector<unsigned char>& a, const std::vector<unsigned char>& b) {
    ASSERT_EQ(a.size(), b.size());
    int differ = 0, most = 0;
    for (size_t i = 0; i < a.size(); ++i) {
      int d = std::abs(static_cast<int>(a[i]) - static_cast<int>(b[i]));
      differ += d > 0;
      most = std::max(most, d);
    }
    EXPECT_LE(most, 2);
    EXPECT_LE(differ, static_cast<int>(a.size() / 4 / 1000)) << "pixels differ";
  };
  Frames(scene, 1);  // drawn afresh: the view is new
  EXPECT_FALSE(renderer_->stats().sceneryKept);
  const std::vector<unsigned char> fresh = pixels_;
  Frames(scene, 1);  // the view held still: the picture is made and used
  EXPECT_TRUE(renderer_->stats().sceneryKept);
  expectAlike(pixels_, fresh);
  Frames(scene, 1);  // and used again
  EXPECT_TRUE(renderer_->stats().sceneryKept);
  expectAlike(pixels_, fresh);

  Vec3 tileAt = camera->WorldToScreenPoint({-1.5f, 0.1f, 0});
  Vec3 unitAt = camera->WorldToScreenPoint({1.5f, 0.5f, 0});
  Vec3 leftAt = camera->WorldToScreenPoint({3.5f, 0.5f, 0});
  ASSERT_GT(At(static_cast<int>(tileAt.x), static_cast<int>(tileAt.y)).b, 150);

  // A changed colour shows in the next frame, and stays once kept again.
  tile->parts[0].color = Color(0.95f, 0.85f, 0.1f);
  for (int frame = 0; frame < 3; ++frame) {
    Frames(scene, 1);
    Rgb c = At(static_cast<int>(tileAt.x), static_cast<int>(tileAt.y));
    EXPECT_GT(c.r, 150) << "frame " << frame;
    EXPECT_LT(c.b, 100) << "frame " << frame;
  }
  // A moving unit over kept scenery: drawn where it is now, gone from where it was.
  unit->transform().localPosition = {3.5f, 0.5f, 0};
  Frames(scene, 1);
  Rgb left = At(static_cast<int>(leftAt.x), static_cast<int>(leftAt.y));
  Rgb behind = At(static_cast<int>(unitAt.x), static_cast<int>(unitAt.y));
  EXPECT_GT(left.r, 150);
  EXPECT_GT(behind.g, behind.r) << "the ground shows where the unit stood";
}

TEST_F(DisplayTest, LandscapeWindowCentresThePortraitCanvas) {
  WindowOptions wide;
  wide.width = 1200;
  wide.height = 600;
  Open(wide);
  ASSERT_EQ(services_.screen.width, 1200);
  Scene scene(services_);
  Scene::MakeCurrent sceneCurrent{scene};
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
  Scene::MakeCurrent sceneCurrent{scene};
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
