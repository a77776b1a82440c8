#pragma once
// The backends a scene runs on. The app picks them (a window or none, SQLite or
// memory, a real or a stepped clock) and they outlive scene restarts.
#include <functional>
#include <string>

namespace mg {

class Clock;
class KeyValueStore;
class Random;
class AudioPlayer;
class AdsService;
class AnalyticsService;
class UrlOpener;

struct Screen {
  int width = 1080;   // pixels
  int height = 1920;
};

struct Services {
  Clock* clock = nullptr;
  KeyValueStore* store = nullptr;
  Random* random = nullptr;
  AudioPlayer* audio = nullptr;
  AdsService* ads = nullptr;
  AnalyticsService* analyticsA = nullptr;
  AnalyticsService* analyticsB = nullptr;
  UrlOpener* urls = nullptr;
  std::string assetsDir;  // root of the content folders
  std::string dataDir;    // the player's data directory
  Screen screen;
  int targetFrameRate = 60;
  // Ends the scene after this frame and builds a new one on the same
  // backends. `betweenScenes` (may be empty) runs when the old scene is gone
  // and the new one is not built yet: a reset empties the store there, where
  // nothing of the old scene can write into it any more.
  std::function<void(std::function<void()> betweenScenes)> restart;
};

}  // namespace mg
