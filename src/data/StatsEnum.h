#pragma once
// The stats shown with an icon each in the collection.
#include <cstdint>

enum class StatsEnum : int32_t { HP = 0, DAMAGE = 1, DEF = 2, AS = 3 };

constexpr int32_t kLastStatsEnum = static_cast<int32_t>(StatsEnum::AS);
