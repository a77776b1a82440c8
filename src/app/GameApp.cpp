#include "app/GameApp.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <iostream>
#include <random>
#include <sstream>

#include "app/GameScene.h"
#include "app/ScriptDriver.h"
#include "app/TestAdNetwork.h"
#include "board/BoardVisuals.h"
#include "data/GameContent.h"
#include "data/LinkSettings.h"
#include "data/MusicTracks.h"
#include "platform/Analytics.h"
#include "platform/Audio.h"
#include "platform/DirectoryLock.h"
#include "platform/KeyValueStore.h"
#include "platform/Log.h"
#include "platform/Paths.h"
#include "platform/SaveTrace.h"
#include "platform/UrlOpener.h"
#if MERGELING_WEB
#include <emscripten.h>

#include "app/web/BrowserStore.h"
#include "app/web/ConsoleAnalytics.h"
#include "app/web/TabUrlOpener.h"
#else
#include "platform/CheckpointKill.h"
#include "platform/JsonlAnalytics.h"
#include "platform/ProcessUrlOpener.h"
#include "platform/SqliteStore.h"
#endif
#include "platform/ui/EventSystem.h"
#include "platform/ui/InputField.h"
#include "services/AdsSettings.h"
#include "ui/PopupManager.h"
#include "ui/UIManager.h"

#if MERGELING_WINDOW
#include <chrono>
#include <thread>

#include "app/audio/SdlAudio.h"
#include "app/render/GlRenderer.h"
#include "app/window/Window.h"
#endif

// The window and the renderer that draws into it; the renderer goes first.
struct WindowParts {
#if MERGELING_WINDOW
  std::unique_ptr<mg::Window> window;
  std::unique_ptr<mg::IRenderer> renderer;
  ~WindowParts() { renderer.reset(); }
#endif
};

namespace {
// The music scores and the settings' links: checked with the rest of the content.
// `addresses`: also that the opener would open each link (the content check);
// at a start a link it refuses only opens nothing when pressed.
bool ValidateShellContent(const std::string& dir, bool addresses, std::string* error) {
  if (!MusicTracks::Load(dir, error)) return false;
  auto links = LinkSettings::Load(dir, error);
  return links && (!addresses || links->CheckAddresses(dir, error));
}

// Headless runs without --utc start here, so that the same script and seed
// give the same run.
constexpr const char* kHeadlessDefaultUtc = "01/01/2026 12:00:00";
}  // namespace

GameApp::GameApp(CommandLine options) : options_(std::move(options)) {}

GameApp::~GameApp() {
  if (scene_) QuitScene();
}

bool GameApp::Open() {
  dataDir_ = options_.dataDir.empty() ? mg::DefaultDataDir() : options_.dataDir;
  if (!mg::EnsureDir(dataDir_)) {
    std::fprintf(stderr, "error: cannot create the data directory %s\n", dataDir_.c_str());
    return false;
  }
  // Taken before anything in the folder is opened: a second copy of the game
  // would otherwise rewrite the profile under the first one.
  mg::DirectoryLock::Result locked;
  std::string lockError;
  lock_ = mg::DirectoryLock::Take(dataDir_ + "/mergeling.lock", &locked, &lockError);
  if (locked == mg::DirectoryLock::Result::InUse) {
    std::fprintf(stderr, "error: %s is in use by another running game\n", dataDir_.c_str());
    dataDirInUse_ = true;
    return false;
  }
  // A folder we may not write in (a read-only mount, a locked-down account):
  // the store says so in one line and the game plays on from what it holds;
  // the log stays on standard error and analytics events are dropped.
  const bool writable = access(dataDir_.c_str(), W_OK) == 0;
  if (writable) mg::Log::SetFile(dataDir_ + "/mergeling.log");
  // Without a lock a second copy is not stopped; a folder we may not write in
  // needs none, as this run saves nothing there.
  if (locked == mg::DirectoryLock::Result::Unlocked && writable)
    mg::Log::Warning("cannot lock the data directory (" + lockError + "); a second copy of the game is not refused");
  assetsDir_ = options_.assetsDir.empty() ? MERGELING_ASSETS_DIR : options_.assetsDir;

  // Scripts and headless runs step the clock by a fixed amount; a window
  // without a script runs on the wall clock.
  if (options_.headless || !options_.script.empty() || options_.stepGiven) {
    std::string utcText = options_.utc;
    mg::DateTime utc;
    if (!utcText.empty()) utc = *mg::DateTime::Parse(utcText);
    else if (options_.headless) utc = *mg::DateTime::Parse(kHeadlessDefaultUtc);
    else utc = mg::RealClock().UtcNow();
    auto stepped = std::make_unique<mg::SteppedClock>(options_.step, utc);
    stepped_ = stepped.get();
    clock_ = std::move(stepped);
  } else {
    clock_ = std::make_unique<mg::RealClock>();
  }

  random_.Seed(options_.seed ? *options_.seed : std::random_device{}());
#if MERGELING_WEB
  // The browser's storage, the console and its tabs; the canvas even for a
  // headless run, which draws only for screenshots.
  if (!options_.traceSaves.empty() || options_.killInCheckpoint) {
    std::fprintf(stderr, "error: --trace-saves and --kill-in-checkpoint need the desktop's SQLite store\n");
    return false;
  }
  store_ = std::make_unique<mg::BrowserStore>();
  analyticsA_ = std::make_unique<mg::ConsoleAnalytics>("a", clock_.get());
  analyticsB_ = std::make_unique<mg::ConsoleAnalytics>("b", clock_.get());
  if (!OpenWindow()) return false;
  if (!options_.headless) audio_ = mg::SdlAudio::OpenOrSilent();
#else
  if (!mg::CheckpointKill::Arm(options_.killInCheckpoint)) {
    std::fprintf(stderr, "error: --kill-in-checkpoint: SQLite refused the crash switch\n");
    return false;
  }
  auto store = std::make_unique<mg::SqliteStore>(dataDir_ + "/prefs.sqlite3");
  if (!options_.traceSaves.empty()) {
    auto trace = std::make_unique<mg::SaveTrace>(options_.traceSaves);
    if (!trace->ok()) {
      std::fprintf(stderr, "error: %s\n", trace->error().c_str());
      return false;
    }
    store->TraceSavesTo(std::move(trace));
  }
  store_ = std::move(store);
  const std::string analytics = writable ? dataDir_ + "/analytics-" : "";
  analyticsA_ = std::make_unique<mg::JsonlAnalytics>(writable ? analytics + "a.jsonl" : "/dev/null", clock_.get());
  analyticsB_ = std::make_unique<mg::JsonlAnalytics>(writable ? analytics + "b.jsonl" : "/dev/null", clock_.get());
#if MERGELING_WINDOW
  if (!options_.headless) {
    if (!OpenWindow()) return false;
    audio_ = mg::SdlAudio::OpenOrSilent();
  }
#endif
#endif
  if (!audio_) audio_ = std::make_unique<mg::SilentAudio>();
  // Headless runs never start a browser: the addresses are only recorded.
  if (options_.headless) urls_ = std::make_unique<mg::RecordingUrlOpener>();
#if MERGELING_WEB
  else urls_ = std::make_unique<mg::TabUrlOpener>();
#else
  else urls_ = std::make_unique<mg::ProcessUrlOpener>();
#endif
  ads_ = std::make_unique<TestAdNetwork>();
  return true;
}

void GameApp::StartScene() {
  if (!content_) return;  // Run() loads and checks it before the first scene
  mg::Services s;
  s.clock = clock_.get();
  s.store = store_.get();
  s.random = &random_;
  s.audio = audio_.get();
  s.analyticsA = analyticsA_.get();
  s.analyticsB = analyticsB_.get();
  s.urls = urls_.get();
  s.ads = ads_.get();
  s.assetsDir = assetsDir_;
  s.dataDir = dataDir_;
  s.screen = {1080, 1920};
#if MERGELING_WINDOW
  if (window_) s.screen = window_->window->drawableSize();
#endif
  s.restart = [this](std::function<void()> betweenScenes) {
    restartRequested_ = true;
    betweenScenes_ = std::move(betweenScenes);
  };
  scene_ = std::make_unique<mg::Scene>(s);
  sceneCurrent_.emplace(*scene_);
  BuildGameScene(*scene_, *content_);
}

void GameApp::QuitScene() {
  if (!scene_) return;
  scene_->Quit();
  store_->Flush();
  if (ads_) ads_->DropScene();
  EndScene();
}

void GameApp::CrashScene() {
  if (ads_) ads_->DropScene();
  EndScene();
}

void GameApp::EndScene() {
  sceneCurrent_.reset();
  scene_.reset();
}

void GameApp::Frame() {
  if (!scene_) return;
  HandleWindowEvents();
  analyticsA_->Poll();
  analyticsB_->Poll();
  if (ads_) ads_->Poll(clock_->DeltaTime());
  scene_->Tick();
#if MERGELING_WINDOW
  // (The browser's headless runs keep the canvas for screenshots only.)
  if (window_ && scene_ && !options_.headless) {
    window_->renderer->Render(*scene_);
    window_->window->Present();
  }
#endif
  if (restartRequested_) {
    // A fresh scene on the same backends, without the quit step: a reset
    // must not save the old profile over the emptied store.
    restartRequested_ = false;
    if (ads_) ads_->DropScene();
    EndScene();
    if (auto between = std::move(betweenScenes_)) between();
    betweenScenes_ = nullptr;
    StartScene();
  }
}

int GameApp::Run() {
  std::string error;
  if (options_.validateAssets) {
    const std::string dir = options_.assetsDir.empty() ? MERGELING_ASSETS_DIR : options_.assetsDir;
    auto content = GameContent::Load(dir, &error);
    if (!content || !BoardVisuals::ValidateModels(*content, dir, &error) || !ValidateShellContent(dir, true, &error) ||
        !AdsSettings::Load(dir, &error)) {
      std::fprintf(stderr, "%s\n", error.c_str());
      return 1;
    }
    std::printf("assets ok\n");
    return 0;
  }
  // Everything the command line names is checked before anything is opened,
  // so a mistyped command never touches the player's files.
  std::string scriptText;
  if (!CheckStartInputs(&scriptText, &error)) {
    std::fprintf(stderr, "error: %s\n", error.c_str());
    return 2;
  }
  if (!LoadContent(&error)) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return 1;
  }
  if (!Open()) return dataDirInUse_ ? 2 : 1;
  StartScene();
  if (!scene_) return 1;

  int status = 0;
  if (!options_.script.empty()) {
    ScriptDriver driver(*this, std::cout, std::cerr);
    if (options_.script == "-") {
      status = driver.Run(std::cin);
    } else {
      std::istringstream in(scriptText);
      status = driver.Run(in);
    }
  } else if (options_.headless) {
    // Nothing to play: one frame proves the game starts, then quit.
    Frame();
  } else {
    RunWindowLoop();
#if MERGELING_WEB
    return 0;  // the page goes on calling the frames
#endif
  }
  QuitScene();
  return status;
}

bool GameApp::LoadContent(std::string* error) {
  const std::string dir = options_.assetsDir.empty() ? MERGELING_ASSETS_DIR : options_.assetsDir;
  content_ = GameContent::Load(dir, error);
  if (content_ && (!BoardVisuals::ValidateModels(*content_, dir, error) || !ValidateShellContent(dir, false, error) ||
                   !AdsSettings::Load(dir, error)))
    content_.reset();
  return content_.has_value();
}

bool GameApp::CheckStartInputs(std::string* scriptText, std::string* error) const {
  if (!options_.dataDir.empty()) {
    struct stat st;
    if (stat(options_.dataDir.c_str(), &st) == 0 && !S_ISDIR(st.st_mode)) {
      *error = "the data directory " + options_.dataDir + " is not a directory";
      return false;
    }
  }
  if (!options_.traceSaves.empty()) {
    // Appended to and counted at the start: a device (/dev/full) would take
    // lines forever and never come to an end when counted.
    struct stat st;
    if (stat(options_.traceSaves.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
      *error = "the save trace " + options_.traceSaves + " is not a file";
      return false;
    }
  }
  if (options_.script.empty() || options_.script == "-") return true;
  // Read whole: a script is a few kilobytes, and a broken one is refused
  // before the game starts instead of halfway through it.
  const std::string& path = options_.script;
  if (!ScriptDriver::ReadFile(path, scriptText, error)) return false;
  if (int line = ScriptDriver::FindLongLine(*scriptText)) {
    *error = "script " + path + ": line " + std::to_string(line) + " is longer than " +
             std::to_string(ScriptDriver::kMaxLineBytes) + " bytes";
    return false;
  }
  return true;
}

bool GameApp::Screenshot(const std::string& path, std::string* error) {
#if MERGELING_WINDOW
  if (window_ && scene_) {
    window_->renderer->Render(*scene_);
    return window_->renderer->Screenshot(path, error);
  }
#endif
  (void)path;
  *error = "screenshot needs the window (run without --headless)";
  return false;
}

#if MERGELING_WINDOW

bool GameApp::OpenWindow() {
  mg::WindowOptions wo;
  wo.width = options_.windowWidth;
  wo.height = options_.windowHeight;
  wo.vsync = options_.vsync;
#if MERGELING_WEB
  // Headless in the browser: a canvas of the headless screen's size, out of sight.
  if (options_.headless) {
    wo.hidden = true;
    wo.width = mg::Screen{}.width;
    wo.height = mg::Screen{}.height;
  }
#endif
  std::string error;
  auto parts = std::make_unique<WindowParts>();
  parts->window = mg::Window::Open(wo, &error);
  if (!parts->window) {
    std::fprintf(stderr, "error: %s\n", error.c_str());
    return false;
  }
  parts->renderer = mg::GlRenderer::Create(&error);
  if (!parts->renderer) {
    std::fprintf(stderr, "error: %s\n", error.c_str());
    return false;
  }
  window_ = std::move(parts);
  return true;
}

void GameApp::HandleWindowEvents() {
  if (!window_ || !scene_) return;
  // A script drives the pointer itself; the real mouse is ignored meanwhile.
  mg::Input& input = options_.script.empty() ? scene_->input() : scriptlessInput_;
  mg::WindowEvents ev = window_->window->Poll(input);
  if (ev.quit) quitRequested_ = true;
  if (ev.resized) scene_->services().screen = window_->window->drawableSize();
  // A script gives and takes the focus itself (`focus`): the window manager's
  // changes land at frames that differ from run to run, and each one saves.
  if (ev.focusChanged && options_.script.empty()) scene_->Focus(window_->window->focused());
  if (ev.screenshot) {
    std::string error, path = dataDir_ + "/screenshot-" + std::to_string(scene_->frameCount()) + ".png";
    if (Screenshot(path, &error)) mg::Log::Info("screenshot saved to " + path);
    else mg::Log::Error(error);
  }
  if (ev.escape && UIManager::Instance && UIManager::Instance->popupManager &&
      UIManager::Instance->popupManager->hasPopupOpened())
    UIManager::Instance->popupManager->CloseLastOpened();
  if (auto* es = mg::EventSystem::Current()) {
    if (mg::InputField* field = es->focusedField()) {
      if (!ev.typed.empty()) field->AppendText(ev.typed);
      for (int i = 0; i < ev.backspaces; ++i) field->Backspace();
      if (ev.submit) field->Submit();
    }
  }
}

#if MERGELING_WEB
// The browser calls each frame from its animation callback; this returns at
// once and the page keeps the game.
void GameApp::RunWindowLoop() {
  emscripten_set_main_loop_arg([](void* self) { static_cast<GameApp*>(self)->Frame(); }, this, 0, 0);
}
#else
void GameApp::RunWindowLoop() {
  using clock = std::chrono::steady_clock;
  auto next = clock::now();
  while (!quitRequested_ && scene_) {
    if (window_->window->minimised()) {
      // Nothing to draw: wait for the window to come back instead of spinning.
      HandleWindowEvents();
      window_->window->WaitForEvent(100);
      next = clock::now();
      continue;
    }
    Frame();
    int fps = scene_ ? scene_->services().targetFrameRate : 60;
    if (fps > 0 && !window_->window->vsync()) {
      next += std::chrono::microseconds(1000000 / fps);
      auto now = clock::now();
      if (next > now) std::this_thread::sleep_until(next);
      else next = now;
    }
  }
}
#endif

#else

bool GameApp::OpenWindow() { return false; }
void GameApp::HandleWindowEvents() {}
void GameApp::RunWindowLoop() {
  std::fprintf(stderr, "error: this build has no window; use --headless\n");
}

#endif
