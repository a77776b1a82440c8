#pragma once
// The application: picks the backends, builds the game scene, runs frames, and
// tears the scene down and builds it again for a restart.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/CommandLine.h"
#include "data/GameContent.h"
#include "platform/Clock.h"
#include "platform/Random.h"
#include "platform/Scene.h"

namespace mg {
class KeyValueStore;
class AnalyticsService;
class AudioPlayer;
class DirectoryLock;
class UrlOpener;
}  // namespace mg
struct WindowParts;

class TestAdNetwork;

class GameApp {
 public:
  explicit GameApp(CommandLine options);
  ~GameApp();

  // Locks the data directory and opens the backends; returns false after
  // printing one line when it cannot.
  bool Open();
  // Loads and checks the content the scenes are built from; false with one
  // line in `error` naming the file and the field.
  bool LoadContent(std::string* error);
  // Runs until the game ends; returns the process exit status.
  int Run();

  // Scene lifetime, also used by the script driver.
  void StartScene();
  void QuitScene();   // as the application quits: quit callbacks, flush, tear down
  void CrashScene();  // tear down without quitting: only what the store holds survives
  void Frame();
  // Draws the current frame and writes it as PNG; false with `error` set
  // when there is no window or the file cannot be written.
  bool Screenshot(const std::string& path, std::string* error);
  bool windowed() const { return window_ != nullptr; }

  mg::Scene* scene() { return scene_.get(); }
  mg::SteppedClock* steppedClock() { return stepped_; }
  mg::KeyValueStore& store() { return *store_; }
  TestAdNetwork* ads() { return ads_.get(); }
  const CommandLine& options() const { return options_; }
  float step() const { return options_.step; }

 private:
  void EndScene();  // lets go of the scene: not current any more, then destroyed
  CommandLine options_;
  std::string dataDir_;
  std::string assetsDir_;
  // Held for the whole run and let go last, after the store has closed.
  std::unique_ptr<mg::DirectoryLock> lock_;
  bool dataDirInUse_ = false;
  std::optional<GameContent> content_;  // loaded and checked once: it does not change while running
  std::unique_ptr<mg::Clock> clock_;
  mg::SteppedClock* stepped_ = nullptr;
  mg::Random random_;
  std::unique_ptr<mg::KeyValueStore> store_;
  std::unique_ptr<mg::AnalyticsService> analyticsA_, analyticsB_;
  std::unique_ptr<TestAdNetwork> ads_;
  std::unique_ptr<mg::AudioPlayer> audio_;
  std::unique_ptr<mg::UrlOpener> urls_;
  std::unique_ptr<mg::Scene> scene_;
  // The app's scene is the current one from its construction to its end.
  std::optional<mg::Scene::MakeCurrent> sceneCurrent_;
  std::unique_ptr<WindowParts> window_;  // the window and its renderer; none when headless
  mg::Input scriptlessInput_;  // window input is dropped while a script drives the pointer
  bool restartRequested_ = false;
  std::function<void()> betweenScenes_;  // runs between the old scene and the new
  bool quitRequested_ = false;

  // The data directory, the script file and its lines; false with `error` set
  // to one line when one of them cannot serve. Fills `scriptText` from the file.
  bool CheckStartInputs(std::string* scriptText, std::string* error) const;
  bool OpenWindow();
  void HandleWindowEvents();
  void RunWindowLoop();
};
