#include "rewards/RewardPayout.h"

#include "data/PlayerManager.h"

std::vector<RewardConfig> RewardPayout::PayAll(const std::vector<RewardConfig>& rewards) {
  std::vector<RewardConfig> chests;
  for (const RewardConfig& r : rewards) {
    switch (r.detailInfo.type) {
      case RewardType::COIN: PayCoins(r.detailInfo.amount); break;
      case RewardType::CHEST: chests.push_back(r); break;
      default: AddMonster(r.detailInfo.monsterId); break;
    }
  }
  Save();
  return chests;
}

std::vector<RewardDetailInfo> RewardPayout::DrawChests(const std::vector<RewardConfig>& chests) {
  std::vector<RewardDetailInfo> gifts;
  for (const RewardConfig& c : chests) {
    std::vector<RewardDetailInfo> drawn = c.GetRewards();
    gifts.insert(gifts.end(), drawn.begin(), drawn.end());
  }
  return gifts;
}

void RewardPayout::PayCoins(int64_t amount) {
  if (PlayerManager* pm = PlayerManager::Instance) pm->AddCoin(amount);
}

void RewardPayout::AddMonster(int32_t formId) {
  if (PlayerManager* pm = PlayerManager::Instance) pm->playerData.AddToMonsterCollection(formId);
}

void RewardPayout::Save() {
  if (PlayerManager* pm = PlayerManager::Instance) pm->SavePlayerData();
}
