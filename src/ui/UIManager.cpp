#include "ui/UIManager.h"

UIManager* UIManager::Instance = nullptr;
std::function<void()> UIManager::reloadFirstScene;

void UIManager::Awake() { Instance = this; }
void UIManager::Start() {}
void UIManager::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}
void UIManager::ZoomToMap(std::function<void()> onComplete, float) {
  if (onComplete) onComplete();
}
void UIManager::ShowUIPrepare() {}
void UIManager::ShowFightButton() {}
void UIManager::HideOrShowRightButtons() {}
void UIManager::UpdatePlayerCoin() {}
void UIManager::UpdateMonstePrice() {}
void UIManager::ShowBuyMonsterButton() {}
void UIManager::LoadInGameUI() {}
void UIManager::Exit() {}
void UIManager::HideOrShowOtherLayout(bool) {}
void UIManager::CreateGoldText(int64_t, mg::Vec3, float) {}
void UIManager::ShowSettingPopup() {}
void UIManager::ShowMonsterCollectionPopup() {}
void UIManager::OnClickShowCanvasHack() {}
void UIManager::OnClickCheatGold() {}
void UIManager::OnClickCLearData() {}
void UIManager::OnSetLevel() {}
void UIManager::OnClickHackAllMonster() {}
