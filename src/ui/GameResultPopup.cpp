/*
 * Shows how a battle ended and lets the reward out by one of two ways, the plain claim or a video
 * and the wheel. InitData must run before activation: it stores the outcome and rewards and
 * decides on the wheel. Activation then shrinks the parts and OnShow grows them back in turn.
 * _isClaimed is the lock both ways share: a claim sets it on the press, the video way only once
 * the wheel has started. A popup opened for the prize or the chests reports its closing back, and
 * Hide then leaves for the home view.
 */
#include "ui/GameResultPopup.h"

#include "board/HomeManager.h"
#include "data/Coins.h"
#include "platform/Tween.h"
#include "platform/ui/PrizeWheel.h"
#include "platform/ui/RectTransform.h"
#include "rewards/RewardPayout.h"
#include "services/AdsManager.h"
#include "ui/OpenChestPanel.h"
#include "ui/PopupManager.h"
#include "ui/RewardElementUI.h"
#include "ui/RewardPopup.h"
#include "ui/UIManager.h"

namespace {

void SetScale(mg::GameObject* go, float s) {
  if (go) go->transform().localScale = mg::Vec3::One() * s;
}

bool VideoReady() { return AdsManager::Instance && AdsManager::Instance->IsVideoLoaded(); }

// Null when the UI or its popup manager is not up, so callers need a way on without the popup.
template <class T>
T* Open(PopupType type) {
  UIManager* ui = UIManager::Instance;
  return ui && ui->popupManager ? ui->popupManager->Show<T>(type) : nullptr;
}

}  // namespace

void GameResultPopup::InitData(const std::vector<RewardConfig>& rewards, int32_t resultState, int64_t offerId) {
  _resultState = resultState;
  _offerId = offerId;
  _rewards = rewards;
  for (mg::GameObject* title : _titles)
    if (title) title->SetActive(false);
  if (_rewardContainer) RewardElementUI::ShowRow(*_rewardContainer, _rewards, cardStep);
  // The wheel multiplies a single amount, so it needs exactly one reward, and that in coins. The
  // video must be loaded already, because watching it is what starts the spin.
  _wheelOffered = _rewards.size() == 1 && _rewards[0].detailInfo.type == RewardType::COIN && VideoReady();
  if (_luckyWheel) _luckyWheel->gameObject->SetActive(_wheelOffered);
  if (_spinButton) _spinButton->SetActive(_wheelOffered);
  if (_container) _container->sizeDelta.y = _wheelOffered ? panelHeightWithWheel : panelHeightPlain;
  if (auto* rect = _claimButton ? _claimButton->GetComponent<mg::RectTransform>() : nullptr)
    rect->anchoredPosition.x = _wheelOffered ? buttonSpread : 0;
}

bool GameResultPopup::SpinShown() const { return _spinButton && _spinButton->activeSelf(); }

void GameResultPopup::OnEnable() {
  // Each opening gets its own first press.
  _isClaimed = false;
  // A state other than 0 or 1 matches no title and leaves both hidden.
  for (size_t i = 0; i < _titles.size(); ++i)
    if (_titles[i]) _titles[i]->SetActive(static_cast<int32_t>(i) == _resultState);
  if (_claimButton) _claimButton->SetActive(true);
  if (_winFx) _winFx->SetActive(_resultState == 0);
  if (_resultState >= 0 && _resultState < 2) SetScale(_titles[static_cast<size_t>(_resultState)], 0);
  SetScale(_claimButton, 0);
  SetScale(_rewardDecoration, 0);
}

void GameResultPopup::OnShow() {
  BasePopup::OnShow();
  _isClaimed = false;
  if (_resultState >= 0 && _resultState < 2)
    if (mg::GameObject* title = _titles[static_cast<size_t>(_resultState)]) mg::DOScale(title->transform(), 1.0f, 0.3f);
  if (_rewardDecoration) mg::DOScale(_rewardDecoration->transform(), 1.0f, 0.3f).SetDelay(0.2f);
  if (_rewardContainer) {
    const auto& slots = _rewardContainer->children();
    for (size_t i = 0; i < slots.size(); ++i)
      mg::DOScale(*slots[i], 1.0f, 0.2f).SetDelay(0.5f + static_cast<float>(i) * 0.2f).SetEase(mg::Ease::OutBounce);
  }
  if (_claimButton) {
    mg::DOTween::Kill(_claimButton->handle());
    SetScale(_claimButton, 0);
    // Waits for the cards: three rewards without the wheel give 0.7 + 0.6 = 1.3 s, one reward with
    // it gives 0.7 + 0.2 + 1 = 1.9 s, so SPIN is seen before CLAIM.
    const float delay = 0.7f + 0.2f * static_cast<float>(_rewards.size()) + (SpinShown() ? 1.0f : 0.0f);
    mg::DOScale(_claimButton->transform(), 1.0f, 0.3f).SetDelay(delay);
  }
}

void GameResultPopup::OnClickClaim() {
  if (_isClaimed || (_luckyWheel && _luckyWheel->IsSpinning())) return;
  _isClaimed = true;
  std::vector<RewardConfig> chests;
  // What lands in chests decides the closing: with none the popup closes now, otherwise it waits
  // for the chest panel.
  RewardPayout::PayAll(_rewards, _offerId, CoinReason::RESULT_CLAIM, &chests);
  if (chests.empty()) {
    Hide(0);
  } else if (auto* chest = Open<OpenChestPanel>(PopupType::OPENCHEST_POPUP)) {
    chest->InitData(RewardPayout::DrawChests(chests));
    chest->onHideEvent.AddListener(this, "ClaimRewardCompleted", [this](BasePopup* p) { ClaimRewardCompleted(p); });
    chest->gameObject->SetActive(true);
    chest->Show();
  } else {
    Hide(0);
  }
  if (_claimButton) mg::DOScale(_claimButton->transform(), 0.0f, 0.2f).SetEase(mg::Ease::InElastic);
}

// Takes its listener off first, so a later closing of the same chest popup does not hide this one
// again.
void GameResultPopup::ClaimRewardCompleted(BasePopup* popup) {
  popup->onHideEvent.RemoveListener(this, "ClaimRewardCompleted");
  Hide(0);
}

void GameResultPopup::OnClickSpinVideo() {
  AdsManager* ads = AdsManager::Instance;
  // Once claimed the result has paid: a spin would pay its prize on top.
  if (_isClaimed || !ads || !ads->IsVideoLoaded() || !_luckyWheel || _luckyWheel->IsSpinning()) return;
  if (_claimButton) {
    // The delayed tween from OnShow may still be pending and would grow the button again.
    mg::DOTween::Kill(_claimButton->handle());
    _claimButton->SetActive(false);
  }
  if (_spinButton) _spinButton->SetActive(false);
  _luckyWheel->ReplaceFinishedEvent().AddListener(this, "OnWheelFinished",
                                                  [this](int32_t index) { OnWheelFinished(index); });
  SetScale(_claimButton, 0);
  ads->onRewardedVideoAdsCompleted.RemoveAllListeners();
  ads->onRewardedVideoAdsCompleted.AddListener(this, "SpinWheel", [this] {
    if (_claimButton) _claimButton->SetActive(false);
    // The spin is the payment now: the plain claim must not pay as well.
    if (_luckyWheel && _luckyWheel->Spin()) _isClaimed = true;
  });
  ads->onRewardedVideoAdsClosed.RemoveAllListeners();
  // The button returns at full scale, its tween having been killed. Without a started spin it
  // still pays; after one, _isClaimed makes OnClickClaim return at once.
  ads->onRewardedVideoAdsClosed.AddListener(this, "ShowClaim", [this] {
    SetScale(_claimButton, 1);
    if (_claimButton) _claimButton->SetActive(true);
  });
  ads->ShowRewardedVideoAds("spin_video_end_game");
}

void GameResultPopup::OnWheelFinished(int32_t index) {
  auto* prize = Open<RewardPopup>(PopupType::REWARD_POPUP);
  if (!prize || _rewards.empty() || !_luckyWheel || index < 0 ||
      index >= static_cast<int32_t>(_luckyWheel->segments.size())) {
    Hide(0);
    return;
  }
  prize->isShowDoubleReward = false;
  RewardConfig entry;
  entry.detailInfo.type = RewardType::COIN;
  // The segment's id is the multiplier: id 3 on a reward of 200 coins makes 600.
  entry.detailInfo.amount = MultiplyCoinsSaturating(_luckyWheel->segments[static_cast<size_t>(index)].id,
                                                    _rewards[0].detailInfo.amount);
  prize->onHideEvent.AddListener(this, "HideResult", [this](BasePopup*) { Hide(0); });
  prize->InitData({entry}, _offerId, CoinReason::WHEEL_PRIZE);
  prize->gameObject->SetActive(true);
  prize->Show();
}

void GameResultPopup::Hide(float delay) {
  BasePopup::Hide(delay);
  if (UIManager::Instance) UIManager::Instance->Exit();
  if (HomeManager::Instance) HomeManager::Instance->ReloadGameDesk();
}
