#pragma once
// The heads-up display and owner of the screen's main objects.
#include <cstdint>
#include <functional>
#include <string>

#include "platform/GameObject.h"
#include "platform/Math.h"
#include "platform/Tween.h"
#include "services/GameView.h"

namespace mg {
class Camera;
class Text;
class CanvasGroup;
class InputField;
}  // namespace mg
class BasePopup;
class HomeManager;
class LuckySpinController;
class PopupManager;
class SoundManager;

class UIManager : public mg::Behaviour, public GameView {
 public:
  static UIManager* Instance;

  // Set by the scene set-up.
  // canvas (the popup layer) and mainCam are the view's.
  mg::Transform* hpPlacement = nullptr;   // parent of floating texts
  PopupManager* popupManager = nullptr;
  mg::GameObject* previewMonsterCam = nullptr;
  LuckySpinController* dailyLuckySpinController = nullptr;
  mg::GameObject* tooltipMonsterInfo = nullptr;
  mg::GameObject* buyHeroTut = nullptr;

  mg::Text* _myCoin = nullptr;
  mg::CanvasGroup* _uiInGameCanvasGroup = nullptr;
  mg::CanvasGroup* _uiHomeCanvasGroup = nullptr;
  mg::GameObject* _StartFightButton = nullptr;
  mg::GameObject* _buyRangeButton = nullptr;
  mg::GameObject* _buyMeleeButton = nullptr;
  mg::GameObject* _buyRangeByVideoButton = nullptr;
  mg::GameObject* _buyMeleeByVideoButton = nullptr;
  mg::Text* _priceMonsterRange = nullptr;
  mg::Text* _priceMonsterMelee = nullptr;
  mg::CanvasGroup* _monsterPriceBoardCvp = nullptr;
  mg::Transform* _campos[2] = {nullptr, nullptr};  // 0 home pose, 1 battle pose
  mg::GameObject* _cardCollectionButton = nullptr;
  mg::Text* _fightLevelText = nullptr;
  mg::GameObject* _spinButton = nullptr;
  mg::GameObject* _testCanvasGroup = nullptr;      // developer panel
  mg::GameObject* _devLayer = nullptr;             // the panel and its toggle
  mg::InputField* _setLevelInput = nullptr;
  SoundManager* soundManager = nullptr;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  // The opening view switch: the camera flies to the home pose while the home
  // layer is hidden, then the layer fades in.
  void ZoomToMap(std::function<void()> onComplete, float time);
  void ShowUIPrepare();
  void ShowFightButton();
  void HideOrShowRightButtons();
  void UpdatePlayerCoin();
  void UpdateMonstePrice();
  void ShowBuyMonsterButton();
  // 0: the ranged video button, otherwise the melee one. After an earned
  // video the monster is bought for free (a full board shows "No empty slot").
  void OnClickBuyMonsterByVideo(int32_t id);
  // The view switches to the battle and back home. Each layer holds its fade
  // as a transition; the developer panel is hidden for the battle.
  void LoadInGameUI();
  void Exit();
  void HideOrShowOtherLayout(bool isHide);
  // Listens to what the board, the battle and the ads announce. Runs on the
  // first frame, when every manager of the scene exists; a manager made later
  // is joined by calling it again.
  void Subscribe();
  // The home stage's part (also for a home stage that is not the scene's own).
  void ListenTo(HomeManager& home);
  void CreateGoldText(int64_t amount, mg::Vec3 pos, float scaleAmount);
  // The card of a form new to the collection pops up and flies to the collection button.
  void ShowNewFormCard(int32_t monsterId);
  void ShowNotice(const std::string& text, float seconds);
  // The result popup after a won or lost battle: the level's reward list, or
  // coins (2^levelProgress x 1000 for a win, twice the ranged price for a loss).
  void ShowWinUI();
  void ShowLoseUI();
  // A result shown but not claimed before the game ended is offered again
  // (same offer, same rewards); false when none is pending.
  bool ShowPendingResult();
  // A brand-new player (empty board, no coins) gets the first-time reward;
  // when its popup closes, the first monster of the collection stands on tile 2.
  void CheckFirstTimeReward();
  void FirstTimeSpawn(BasePopup* popup);
  static constexpr int32_t kFirstTimeTile = 2;
  void ShowSettingPopup();
  void ShowMonsterCollectionPopup();

  // Developer panel.
  void OnClickShowCanvasHack();
  // The developer toggle (and panel, closed when hidden) is hidden for a
  // battle and back once the home view has faded in again.
  void ShowDevPanel(bool show);
  void OnClickCheatGold();
  void OnClickCLearData();
  void OnSetLevel();
  void OnClickHackAllMonster();

  // Set by the app: how "reload the first scene" is carried out (a fresh start).

  // Shown once after a new version wiped a profile that had got somewhere.
  static constexpr const char* kVersionResetNotice =
      "The game has changed a lot since you last played! Your old save has been cleared, so "
      "enjoy a fresh start.";

  // The current prices of the two forms the board sells.
  static int64_t RangedPrice();
  static int64_t MeleePrice();

 private:
  void Unsubscribe();
  void OnDeskReload();
  void ShowOfflineEarnings(int64_t minutes);
  bool ShowFreeGift();  // false when it could not open
  void ShowNoEmptySlot();
  bool IsPopupOpen() const override;
  // The turn's tween, or null when there is nothing to move (then onArrived runs at once).
  mg::TweenId MoveCamera(const mg::Transform* pose, float time, std::function<void()> onArrived);
  void ShowHomeLayer();
  void ShowBuyButton(mg::GameObject* show, mg::GameObject* hide);
};
