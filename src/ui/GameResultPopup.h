#pragma once
// The result of a battle: the win or loss title, the reward cards and, for a
// single coin reward with a video ready, a prize wheel that multiplies it.
// Claiming pays the rewards (chests open in the chest popup); the wheel's
// prize is paid by the reward popup instead. Closing returns to the home view
// and lays out the next stage.
#include <array>
#include <cstdint>
#include <vector>

#include "data/RewardConfig.h"
#include "ui/BasePopup.h"

namespace mg {
class PrizeWheel;
}
class RewardElementUI;

class GameResultPopup : public BasePopup {
 public:
  // Set by the template.
  mg::Transform* _rewardContainer = nullptr;  // card slots, each child with a RewardElementUI
  std::array<mg::GameObject*, 2> _titles{nullptr, nullptr};  // 0 win, 1 loss
  mg::GameObject* _rewardDecoration = nullptr;
  mg::GameObject* _claimButton = nullptr;
  mg::GameObject* _winFx = nullptr;
  mg::PrizeWheel* _luckyWheel = nullptr;
  mg::GameObject* _spinButton = nullptr;
  // The panel's height with and without the wheel.
  float panelHeightWithWheel = 1580;
  float panelHeightPlain = 820;
  float cardStep = 220;     // between card centres
  float buttonSpread = 230; // x of SPIN and CLAIM when both show

  // Fills the popup before it is activated; resultState 0 a win, 1 a loss.
  // `rewards` is copied; the record it came from is never changed. The plain
  // claim and the wheel's prize both pay as offer `offerId`, so only one can.
  void InitData(const std::vector<RewardConfig>& rewards, int32_t resultState, int64_t offerId);
  void OnClickClaim();
  void OnClickSpinVideo();

  // The activation step of every opening: the right title, the claim button, the effect.
  void OnEnable() override;
  void OnShow() override;
  // Also goes back to the home view and reloads the desk.
  void Hide(float delay) override;
  // The back key leaves it open until claimed: the battle's reward is not skipped.
  bool ClosesOnBack() const override { return _isClaimed; }

  int32_t resultState() const { return _resultState; }
  bool isClaimed() const { return _isClaimed; }
  bool wheelOffered() const { return _wheelOffered; }
  int64_t offerId() const { return _offerId; }
  const std::vector<RewardConfig>& rewards() const { return _rewards; }

 private:
  void OnWheelFinished(int32_t index);
  void ClaimRewardCompleted(BasePopup* popup);
  bool SpinShown() const;

  std::vector<RewardConfig> _rewards;
  int32_t _resultState = 0;
  int64_t _offerId = 0;
  bool _isClaimed = false;
  bool _wheelOffered = false;
};
