#pragma once
// The result of a battle: a win or loss title and a claim button. Claiming
// closes it, returns to the home view and lays out the next stage. For now
// it lists and pays no rewards.
#include <array>
#include <cstdint>
#include <vector>

#include "data/RewardConfig.h"
#include "ui/BasePopup.h"

class GameResultPopup : public BasePopup {
 public:
  // Set by the template.
  std::array<mg::GameObject*, 2> _titles{nullptr, nullptr};  // 0 win, 1 loss
  mg::GameObject* _claimButton = nullptr;

  // Fills the popup before it is activated; resultState 0 a win, 1 a loss.
  void InitData(const std::vector<RewardConfig>& rewards, int32_t resultState);
  void OnClickClaim();

  // The activation step of every opening: the right title, the claim button.
  void OnEnable() override;
  void OnShow() override;
  // Also goes back to the home view and reloads the desk.
  void Hide(float delay) override;

  int32_t resultState() const { return _resultState; }
  bool isClaimed() const { return _isClaimed; }
  const std::vector<RewardConfig>& rewards() const { return _rewards; }

 private:
  std::vector<RewardConfig> _rewards;
  int32_t _resultState = 0;
  bool _isClaimed = false;
};
