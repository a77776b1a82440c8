// A full 20 v 20 battle, headless on a fixed 1/60 s step: from the fight press
// until the result screen opens. Each benchmark iteration plays one battle on
// a fresh store; only the battle's frames are timed.
//
// Counters: frames per battle, ns_per_frame, game_s_per_wall_s (how much
// faster than real time the battle runs), allocs_per_frame once the battle
// has settled (after its first two seconds), pool_objects in the pool at the
// end, peak_tweens alive at once, result_opened (1 when every battle reached
// its result; otherwise the program fails).
//
//   battle_bench                       timed, memory store and SQLite store
//   battle_bench --benchmark_min_time=0  one battle each, as the tests run it
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <new>
#include <string>

#include "BenchSupport.h"
#include "app/GameScene.h"
#include "battle/BattleManager.h"
#include "board/DataLevelToSave.h"
#include "board/HomeManager.h"
#include "data/GameContent.h"
#include "data/PlayerData.h"
#include "data/PlayerManager.h"
#include "data/StringConstant.h"
#include "platform/Audio.h"
#include "platform/Clock.h"
#include "platform/KeyValueStore.h"
#include "platform/Log.h"
#include "platform/Pool.h"
#include "platform/Random.h"
#include "platform/Scene.h"
#include "platform/SqliteStore.h"
#include "platform/Tween.h"
#include "ui/BasePopup.h"
#include "ui/PopupManager.h"
#include "ui/UIManager.h"


namespace {

bool gFailed = false;  // a battle never reached its result: the run fails
constexpr float kStep = 1.0f / 60.0f;
constexpr uint64_t kSeed = 20260101;
constexpr int kSettleFrames = 120;
// The time limit and the result's delay, with room to spare.
constexpr int kMaxBattleFrames = static_cast<int>(200.0f / kStep);

const GameContent& Content() {
  static const GameContent content = [] {
    std::string error;
    auto loaded = GameContent::Load(MERGELING_ASSETS_DIR, &error);
    if (!loaded) {
      std::fprintf(stderr, "%s\n", error.c_str());
      std::exit(1);
    }
    return *loaded;
  }();
  return content;
}

bool ResultOpen() {
  UIManager* ui = UIManager::Instance;
  if (!ui || !ui->popupManager) return false;
  for (BasePopup* p : ui->popupManager->openPopups())
    if (p->type == PopupType::GAME_RESULT_POPUP) return true;
  return false;
}

struct Battle {
  int frames = 0;
  double wallSeconds = 0;
  uint64_t settledAllocations = 0;
  int settledFrames = 0;
  int poolObjects = 0;
  int peakTweens = 0;
  bool resultOpened = false;
};

Battle Play(mg::KeyValueStore& store, int32_t (*formOf)(int32_t)) {
  bench::StoreBoards(store, formOf);
  mg::SteppedClock clock(kStep);
  mg::Random random(kSeed);
  mg::SilentAudio audio;
  mg::Services s;
  s.clock = &clock;
  s.store = &store;
  s.random = &random;
  s.audio = &audio;
  s.assetsDir = MERGELING_ASSETS_DIR;
  mg::Scene scene(s);
  mg::Scene::MakeCurrent sceneCurrent{scene};
  BuildGameScene(scene, Content());
  // The opening camera move, then the desk is laid out and the home view fades in.
  auto ready = [] {
    return HomeManager::Instance && HomeManager::Instance->readyToDragMonster && BattleManager::Instance &&
           BattleManager::Instance->CanStartBattle();
  };
  for (int i = 0; i < 600 && !ready(); ++i) scene.Tick();

  Battle b;
  if (!ready()) return b;
  HomeManager::Instance->OnClickFight();
  const auto start = std::chrono::steady_clock::now();
  uint64_t allocationsAtSettle = 0;
  while (b.frames < kMaxBattleFrames) {
    scene.Tick();
    ++b.frames;
    b.peakTweens = std::max(b.peakTweens, scene.tweens().ActiveTweenCount());
    if (b.frames == kSettleFrames) allocationsAtSettle = bench::allocations.load(std::memory_order_relaxed);
    if (ResultOpen()) {
      b.resultOpened = true;
      break;
    }
  }
  b.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  if (b.frames > kSettleFrames) {
    b.settledAllocations = bench::allocations.load(std::memory_order_relaxed) - allocationsAtSettle;
    b.settledFrames = b.frames - kSettleFrames;
  }
  if (mg::Pool* pool = mg::Pool::Find("MyPool"))
    for (const auto& [name, counts] : pool->AllCounts()) b.poolObjects += counts.active + counts.free;
  return b;
}

template <class MakeStore>
void RunBattles(benchmark::State& state, MakeStore makeStore, int32_t (*formOf)(int32_t) = bench::FormOf) {
  mg::Log::SetStderr(false);
  double wall = 0;
  uint64_t frames = 0, settledAllocations = 0, settledFrames = 0;
  int poolObjects = 0, peakTweens = 0;
  bool allOpened = true;
  for (auto _ : state) {
    auto store = makeStore();
    Battle b = Play(*store, formOf);
    state.SetIterationTime(b.wallSeconds);
    wall += b.wallSeconds;
    frames += static_cast<uint64_t>(b.frames);
    settledAllocations += b.settledAllocations;
    settledFrames += static_cast<uint64_t>(b.settledFrames);
    poolObjects = b.poolObjects;
    peakTweens = std::max(peakTweens, b.peakTweens);
    allOpened = allOpened && b.resultOpened;
  }
  mg::Log::SetStderr(true);
  const double n = static_cast<double>(state.iterations());
  state.counters["frames"] = static_cast<double>(frames) / n;
  state.counters["ns_per_frame"] = frames ? wall * 1e9 / static_cast<double>(frames) : 0;
  state.counters["game_s_per_wall_s"] = wall > 0 ? static_cast<double>(frames) * kStep / wall : 0;
  state.counters["allocs_per_frame"] =
      settledFrames ? static_cast<double>(settledAllocations) / static_cast<double>(settledFrames) : 0;
  state.counters["pool_objects"] = poolObjects;
  state.counters["peak_tweens"] = peakTweens;
  state.counters["result_opened"] = allOpened ? 1 : 0;
  if (!allOpened) {
    gFailed = true;
    state.SkipWithError("a battle did not reach its result");
  }
}

void BM_Battle20v20_MemoryStore(benchmark::State& state) {
  RunBattles(state, [] { return std::make_unique<mg::MemoryStore>(); });
}

// Every paid hit saves the profile: here each save is a committed write.
void BM_Battle20v20_SqliteStore(benchmark::State& state) {
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / "mergeling_battle_bench";
  std::filesystem::create_directories(dir);
  int round = 0;
  RunBattles(state, [&] {
    const std::filesystem::path file = dir / ("prefs_" + std::to_string(round++) + ".sqlite3");
    std::filesystem::remove(file);
    return std::make_unique<mg::SqliteStore>(file.string());
  });
  std::filesystem::remove_all(dir);
}

// The roster's costliest kinds on both sides: meteors, beams, burns, blinks.
void BM_Battle20v20_Roster(benchmark::State& state) {
  RunBattles(state, [] { return std::make_unique<mg::MemoryStore>(); }, bench::RosterFormOf);
}

BENCHMARK(BM_Battle20v20_MemoryStore)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Battle20v20_Roster)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Battle20v20_SqliteStore)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return gFailed ? 1 : 0;
}
