/*
 * Gathers reward entries into one coin total and one monster list and hands them to
 * PlayerManager::PayOffer under a single offer id. Chests take a longer way: PayAll sets them
 * aside, DrawChests turns them into gifts, and PayGifts pays those gifts. Without a PlayerManager
 * the paying functions return false.
 */
#include "rewards/RewardPayout.h"

#include "data/Coins.h"
#include "data/PlayerManager.h"

bool RewardPayout::PayAll(const std::vector<RewardConfig>& rewards, int64_t offerId, CoinReason reason,
                          std::vector<RewardConfig>* chests) {
  PlayerManager* pm = PlayerManager::Instance;
  if (!pm) return false;
  int64_t coins = 0;
  std::vector<int32_t> monsters;
  // Collected locally and handed over only once PayOffer succeeds, so a refused offer leaves the
  // caller's vector as it was.
  std::vector<RewardConfig> found;
  for (const RewardConfig& r : rewards) {
    switch (r.detailInfo.type) {
      case RewardType::COIN: coins = AddCoinsSaturating(coins, r.detailInfo.amount); break;
      case RewardType::CHEST: found.push_back(r); break;
      default: monsters.push_back(r.detailInfo.monsterId); break;
    }
  }
  if (!pm->PayOffer(offerId, reason, coins, monsters)) return false;
  // Replaces the caller's list and does not append to it; a null pointer means the chests are not
  // wanted.
  if (chests) *chests = std::move(found);
  return true;
}

bool RewardPayout::PayGifts(const std::vector<RewardDetailInfo>& gifts, int64_t offerId) {
  PlayerManager* pm = PlayerManager::Instance;
  if (!pm) return false;
  int64_t coins = 0;
  std::vector<int32_t> monsters;
  for (const RewardDetailInfo& g : gifts) {
    if (g.type == RewardType::COIN) coins = AddCoinsSaturating(coins, g.amount);
    else if (g.type == RewardType::MONSTER) monsters.push_back(g.monsterId);
  }
  return pm->PayOffer(offerId, CoinReason::CHEST_GIFT, coins, monsters);
}

std::vector<RewardDetailInfo> RewardPayout::DrawChests(const std::vector<RewardConfig>& chests) {
  std::vector<RewardDetailInfo> gifts;
  for (const RewardConfig& c : chests) {
    // Pays nothing. Keep the returned list and give that same one to PayGifts, so that what was
    // drawn is what gets paid.
    std::vector<RewardDetailInfo> drawn = c.GetRewards();
    gifts.insert(gifts.end(), drawn.begin(), drawn.end());
  }
  return gifts;
}

bool RewardPayout::PayCoins(int64_t amount, int64_t offerId, CoinReason reason) {
  PlayerManager* pm = PlayerManager::Instance;
  return pm && pm->PayOffer(offerId, reason, amount);
}

// Returns 0 when there is no PlayerManager; the paying functions would refuse then too.
int64_t RewardPayout::NewOfferId() { return PlayerManager::Instance ? PlayerManager::Instance->NewOfferId() : 0; }
