#pragma once
// Lists reward entries and pays them on claim. When the first entry is coins,
// a video is ready and the opener allows it (`isShowDoubleReward`, set before
// InitData), "CLAIM x2" pays that first amount twice after a rewarded video.
// Chests among the entries open in the chest popup; this popup closes after it.
//
// Open it the usual way and listen to its close to continue:
//   auto* p = popups->Show<RewardPopup>(PopupType::REWARD_POPUP);
//   p->isShowDoubleReward = true;
//   p->onHideEvent.AddListener(this, "Next", [this](BasePopup*) { ... });
//   p->InitData({coins}, RewardPayout::NewOfferId(), CoinReason::DAILY_WHEEL);
//   p->gameObject->SetActive(true);
//   p->Show();
#include <cstdint>
#include <vector>

#include "data/CoinReason.h"
#include "data/RewardConfig.h"
#include "ui/BasePopup.h"

class RewardPopup : public BasePopup {
 public:
  static constexpr float kHideAfterDouble = 0.8f;

  // Set by the template.
  mg::Transform* _rewardContainer = nullptr;  // card slots, each child with a RewardElementUI
  mg::GameObject* _title = nullptr;
  mg::GameObject* _rewardDecoration = nullptr;
  mg::GameObject* _claimButton = nullptr;
  mg::GameObject* _claimVideoButton = nullptr;
  float buttonSpread = 220;  // x of the two buttons when both show
  float cardStep = 220;      // between card centres

  bool isShowDoubleReward = false;

  // The claim pays as offer `offerId` for `reason`, the doubled claim as the
  // same offer, so at most one of them pays.
  void InitData(const std::vector<RewardConfig>& rewards, int64_t offerId, CoinReason reason);
  void OnClickClaim();
  void OnClickClaimByVideo();

  void OnEnable() override;
  void OnShow() override;
  // The back key leaves it open until claimed: it only shows rewards already
  // won, and for a brand-new player it is the only way to a first monster.
  bool ClosesOnBack() const override { return _isClaimed; }

  const std::vector<RewardConfig>& rewards() const { return _rewards; }
  bool isClaimed() const { return _isClaimed; }
  bool doubleShown() const;
  int64_t offerId() const { return _offerId; }

 private:
  void ShowDoubleButton(bool on);

  std::vector<RewardConfig> _rewards;
  int64_t _offerId = 0;
  CoinReason _reason = CoinReason::RESULT_CLAIM;
  bool _isClaimed = false;
  bool _doublePaid = false;
};
