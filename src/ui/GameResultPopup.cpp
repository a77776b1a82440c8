#include "ui/GameResultPopup.h"

#include "board/HomeManager.h"
#include "ui/UIManager.h"

void GameResultPopup::InitData(const std::vector<RewardConfig>& rewards, int32_t resultState) {
  _resultState = resultState;
  for (mg::GameObject* title : _titles)
    if (title) title->SetActive(false);
  _rewards = rewards;
}

void GameResultPopup::OnEnable() {
  // Each opening gets its own first press.
  _isClaimed = false;
  for (size_t i = 0; i < _titles.size(); ++i)
    if (_titles[i]) _titles[i]->SetActive(static_cast<int32_t>(i) == _resultState);
  if (_claimButton) _claimButton->SetActive(true);
}

void GameResultPopup::OnShow() {
  BasePopup::OnShow();
  _isClaimed = false;
}

void GameResultPopup::OnClickClaim() {
  if (_isClaimed) return;
  _isClaimed = true;
  Hide(0);
}

void GameResultPopup::Hide(float delay) {
  BasePopup::Hide(delay);
  if (UIManager::Instance) UIManager::Instance->Exit();
  if (HomeManager::Instance) HomeManager::Instance->ReloadGameDesk();
}
