/*
 * Turns a coin reason into the fixed text that the dump and the log write.
 */
#include "data/CoinReason.h"

const char* CoinReasonName(CoinReason reason) {
  switch (reason) {
    case CoinReason::PURCHASE: return "purchase";
    case CoinReason::VIDEO_PURCHASE: return "video_purchase";
    case CoinReason::HIT: return "hit";
    case CoinReason::RESULT_CLAIM: return "result_claim";
    case CoinReason::WHEEL_PRIZE: return "wheel_prize";
    case CoinReason::REWARD_DOUBLE: return "reward_double";
    case CoinReason::CHEST_GIFT: return "chest_gift";
    case CoinReason::OFFLINE: return "offline";
    case CoinReason::FREE_GIFT: return "free_gift";
    case CoinReason::DAILY_WHEEL: return "daily_wheel";
    case CoinReason::FIRST_REWARD: return "first_reward";
    case CoinReason::DEVELOPER: return "developer";
    case CoinReason::SATURATION: return "saturation";
  }
  // Reached only by a value outside the enum, such as a cast integer. The switch has no default,
  // so a compiler can warn when a new reason lacks its case.
  return "unknown";
}
