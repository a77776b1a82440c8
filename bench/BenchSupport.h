#pragma once
// What the benchmarks share: an allocation counter over the whole program and
// the 20 v 20 boards they fight. Include it in the one source file of a
// benchmark program (it defines the program's operator new and delete).
#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <new>

#include "board/DataLevelToSave.h"
#include "data/PlayerData.h"
#include "data/PlayerManager.h"
#include "data/StringConstant.h"
#include "platform/KeyValueStore.h"

namespace bench {
// Every allocation of the program is counted, to show what a frame allocates.
inline std::atomic<uint64_t> allocations{0};
}  // namespace bench

void* operator new(std::size_t size) {
  bench::allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  bench::allocations.fetch_add(1, std::memory_order_relaxed);
  return std::malloc(size ? size : 1);
}
// The replaced operators allocate with malloc, so free is the match.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
#pragma GCC diagnostic pop

namespace bench {

// A level beyond the hand-made ones, so the stored level is the one fought.
constexpr int32_t kLevel = 10;
constexpr int32_t kUnits = 20;
constexpr int32_t kFirstEnemyTile = 20;

// Forms 0 to 5 and 15 to 20 in turn: one to six stars of both lines.
inline int32_t FormOf(int32_t i) {
  const int32_t k = i % 12;
  return k < 6 ? k : 15 + (k - 6);
}

// The roster's heavy kinds in turn: forms 6 to 10 (fire balls, meteors, beams),
// 21 to 26 (stomps, blinks) and the three bosses (rain, cones, burns).
inline int32_t RosterFormOf(int32_t i) {
  static constexpr int32_t kForms[] = {6, 7, 8, 9, 10, 21, 22, 23, 24, 25, 26, 30, 31, 32};
  return kForms[i % 14];
}

// Twenty of those forms on the player's tiles and the same mix stored as the
// current enemy level.
inline void StoreBoards(mg::KeyValueStore& store, int32_t (*formOf)(int32_t) = FormOf) {
  PlayerData profile;
  profile.currentVersion = PlayerManager::ApplicationVersion();
  profile.levelProgress = kLevel;
  DataLevelToSave level;
  for (int32_t i = 0; i < kUnits; ++i) {
    profile.monsterOnDesk.push_back({formOf(i), i});
    profile.AddToMonsterCollection(formOf(i));
    MonsterInfo enemy;
    enemy.monsterId = formOf(i);
    enemy.tileId = kFirstEnemyTile + i;
    level.data.push_back(enemy);
  }
  store.SetString(StringConstant::key_PlayerData, profile.ToJson().dump());
  store.SetString(StringConstant::key_level_data, level.ToString());
  store.Flush();
}

}  // namespace bench
