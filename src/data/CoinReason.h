#pragma once
// Why the coin count changed; each ledger entry carries one.
#include <cstdint>

enum class CoinReason : int32_t {
  PURCHASE,        // a monster bought with coins
  VIDEO_PURCHASE,  // a monster bought by watching a video (costs nothing)
  HIT,             // a player unit hit an enemy
  RESULT_CLAIM,    // the result screen's plain claim
  WHEEL_PRIZE,     // the result's prize wheel, claimed instead of the plain reward
  REWARD_DOUBLE,   // a doubled claim after a rewarded video
  CHEST_GIFT,      // the coins of an opened chest
  OFFLINE,         // earnings for the time away
  FREE_GIFT,       // the gift after a losing streak
  DAILY_WHEEL,     // the daily wheel's prize
  FIRST_REWARD,    // the first-time reward
  DEVELOPER,       // the developer panel's coins
  SATURATION,      // a stored count held inside the range coins can take
};

// The reason as the dump and the log write it ("result_claim").
const char* CoinReasonName(CoinReason reason);
