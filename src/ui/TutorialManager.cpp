/*
 * Decides when first-time guidance appears, from the player's level, coins and owned forms and
 * from integer flags in the store. The Show methods leave early when a condition fails, then
 * either open a popup through the popup manager or switch on a HUD object held by UIManager. The
 * two HUD hints set their flag as soon as they are shown, while the merge popup's flag is only
 * read here. Update watches the buy hint and closes it.
 */
#include "ui/TutorialManager.h"

#include "data/PlayerManager.h"
#include "data/StringConstant.h"
#include "platform/KeyValueStore.h"
#include "platform/Scene.h"
#include "ui/BasePopup.h"
#include "ui/PopupManager.h"
#include "ui/UIManager.h"

TutorialManager* TutorialManager::Instance = nullptr;

namespace {

// Flushed at once, so a hint already seen is not repeated if the game ends abruptly.
void SetFlag(const char* key) {
  if (mg::KeyValueStore* store = mg::Svc().store) {
    store->SetInt(key, 1);
    store->Flush();
  }
}

void OpenPopup(PopupType type) {
  UIManager* ui = UIManager::Instance;
  BasePopup* popup = ui && ui->popupManager ? ui->popupManager->ShowPopup(type) : nullptr;
  if (!popup) return;
  popup->gameObject->SetActive(true);
  popup->Show();
}

}  // namespace

void TutorialManager::Awake() { Instance = this; }

void TutorialManager::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

// A missing store or key reads as 0, which counts as not shown yet.
int32_t TutorialManager::Flag(const char* key) {
  mg::KeyValueStore* store = mg::Svc().store;
  return store ? store->GetInt(key, 0) : 0;
}

void TutorialManager::ShowMergeTutorial() {
  const PlayerManager* pm = PlayerManager::Instance;
  if (!pm || pm->playerData.levelProgress != 1 || Flag(StringConstant::key_Tutorial_MergeMonster) != 0) return;
  OpenPopup(PopupType::MERGE_TUT_POPUP);
}

void TutorialManager::ShowHeroInfoButtonTutorial() {
  const PlayerManager* pm = PlayerManager::Instance;
  UIManager* ui = UIManager::Instance;
  if (!pm || !ui || !ui->tooltipMonsterInfo) return;
  if (pm->playerData.levelProgress != 2 || Flag(StringConstant::key_Tutorial_OpenCollectionMonster) != 0) return;
  ui->tooltipMonsterInfo->SetActive(true);
  SetFlag(StringConstant::key_Tutorial_OpenCollectionMonster);
}

void TutorialManager::ShowBuyHeroTutorial() {
  const PlayerManager* pm = PlayerManager::Instance;
  UIManager* ui = UIManager::Instance;
  if (!pm || !ui || !ui->buyHeroTut) return;
  const PlayerData& p = pm->playerData;
  // With 40 coins nothing appears and the flag stays unset, so a later desk reload tries again; 41
  // is enough.
  if (p.levelProgress < 0 || Flag(StringConstant::key_Tutorial_ClickBuyMonster) != 0 || p.monsterPool.empty() ||
      p.coin < kBuyHintCoins)
    return;
  ui->buyHeroTut->SetActive(true);
  buyHintFrame_ = scene().frameCount();
  pressAtShow_ = scene().input().GetMouseButton() || scene().input().GetMouseButtonDown();
  SetFlag(StringConstant::key_Tutorial_ClickBuyMonster);
}

void TutorialManager::ShowSellTutorial() { OpenPopup(PopupType::SELL_TUT_POPUP); }

void TutorialManager::Update() {
  UIManager* ui = UIManager::Instance;
  if (!ui || !ui->buyHeroTut || !ui->buyHeroTut->activeSelf()) return;
  const mg::Input& input = scene().input();
  // A hint shown in frame 100 can close in frame 101 at the earliest, and only by a press that
  // began after the earlier one was released.
  if (input.GetMouseButtonDown() && !pressAtShow_ && scene().frameCount() > buyHintFrame_) {
    ui->buyHeroTut->SetActive(false);
    return;
  }
  if (!input.GetMouseButton()) pressAtShow_ = false;
}
