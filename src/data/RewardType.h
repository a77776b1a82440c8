#pragma once
// What a reward entry pays; stored as an integer in content files.
#include <cstdint>

enum class RewardType : int32_t { COIN = 0, MONSTER = 1, CHEST = 2 };

constexpr int32_t kLastRewardType = static_cast<int32_t>(RewardType::CHEST);
