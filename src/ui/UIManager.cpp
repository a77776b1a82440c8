/*
 * Runs the HUD: it listens to the board, the spawner, the battle, the ads and the player's coins,
 * and answers by showing popups, buttons, texts and view switches. The opening goes through
 * ZoomToMap, which either restores an unclaimed result or lets the desk reload run; after that
 * LoadInGameUI and Exit switch between the home and battle layers. Battle results are written to
 * the profile before their popup opens, so they can be shown again at the next start. Subscribe
 * and Unsubscribe must stay mirror images, since listeners are found again by owner and name.
 */
#include "ui/UIManager.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <climits>
#include <map>
#include <string>
#include <vector>

#include "battle/BattleManager.h"
#include "board/HomeManager.h"
#include "board/BoardMonsters.h"
#include "board/BoardTemplates.h"
#include "board/LevelSpawner.h"
#include "board/MonsterSelectBoardController.h"
#include "data/Coins.h"
#include "data/ConfigManager.h"
#include "data/GameContent.h"
#include "data/PlayerManager.h"
#include "data/StringConstant.h"
#include "platform/Camera.h"
#include "platform/KeyValueStore.h"
#include "platform/Log.h"
#include "platform/Pool.h"
#include "platform/Scene.h"
#include "platform/Tween.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiTweens.h"
#include "services/AdsManager.h"
#include "ui/BasePopup.h"
#include "ui/FormatStringUltilities.h"
#include "ui/GameResultPopup.h"
#include "ui/LuckySpinController.h"
#include "ui/MonsterCardInfo.h"
#include "ui/NoticePopup.h"
#include "ui/PopupManager.h"
#include "ui/PopupOffline.h"
#include "ui/RewardPopup.h"
#include "ui/SoundManager.h"
#include "ui/TutorialManager.h"

UIManager* UIManager::Instance = nullptr;

namespace {

constexpr float kViewSwitchCamera = 0.7f;
constexpr float kViewSwitchLayers = 0.3f;
constexpr float kButtonPop = 0.3f;
constexpr int64_t kCheatGold = 1'000'000'000;
constexpr float kVersionNoticeSeconds = 3.0f;

constexpr float kOpeningZoomTime = 1.0f;
constexpr const char* kNoEmptySlot = "No empty slot";
constexpr float kNoEmptySlotSeconds = 1.5f;
constexpr const char* kCardTemplate = "MonsterCard";
constexpr float kCardPopTime = 0.5f;
constexpr float kCardFlightDelay = 1.0f;
constexpr float kCardFlightTime = 0.5f;
constexpr float kCardShrinkTime = 0.45f;

// Returns a reference, so the empty result for an unknown key must be static to outlive the call.
const std::string& SpriteOf(const std::map<int32_t, std::string>& sprites, int32_t key) {
  static const std::string none;
  auto it = sprites.find(key);
  return it == sprites.end() ? none : it->second;
}

// Null until a PlayerManager exists; the methods below check it or fall back to zero values.
PlayerData* Profile() { return PlayerManager::Instance ? &PlayerManager::Instance->playerData : nullptr; }

// Without a ConfigManager the price reads as 0, so no balance of 0 or more counts as too small.
int64_t PriceOf(int32_t form) { return ConfigManager::Instance ? ConfigManager::Instance->FormPrice(form) : 0; }

// A whole 32-bit integer, optionally signed and surrounded by spaces; nothing else.
bool ParseInt32(const std::string& text, int32_t& out) {
  size_t begin = 0, end = text.size();
  while (begin < end && std::isspace(static_cast<unsigned char>(text[begin]))) ++begin;
  while (end > begin && std::isspace(static_cast<unsigned char>(text[end - 1]))) --end;
  if (begin < end && text[begin] == '+') ++begin;  // from_chars takes "-" but not "+"
  if (begin == end) return false;
  const char* first = text.data() + begin;
  const char* last = text.data() + end;
  // " 42 " gives 42 and "+7" gives 7. "12a" fails because parsing stops before the end, and
  // 3000000000 fails because it does not fit. "12a" still leaves 12 in `out`, so callers must go
  // by the return value.
  auto [ptr, ec] = std::from_chars(first, last, out);
  return ec == std::errc() && ptr == last;
}

void PopIn(mg::GameObject* go, float to, float time) {
  if (go) mg::DOScale(go->transform(), to, time);
}

void SetScale(mg::GameObject* go, float s) {
  if (go) go->transform().localScale = mg::Vec3::One() * s;
}

// A layer's part in a view switch: its fade, held by the layer as a transition,
// so nothing on it takes a press until it is at rest.
mg::Tween& FadeLayer(mg::CanvasGroup& layer, float to) {
  mg::Tween& fade = mg::DOFade(layer, to, kViewSwitchLayers);
  layer.HoldDuring(fade.id());
  return fade;
}

}  // namespace

int64_t UIManager::RangedPrice() { return PriceOf(GameContent::kRangedBaseForm); }
int64_t UIManager::MeleePrice() { return PriceOf(GameContent::kMeleeBaseForm); }

void UIManager::Awake() {
  Instance = this;
  // Also registers this object as the GameView, so code that knows just that interface reaches the
  // same HUD.
  GameView::Instance = this;
}

void UIManager::Start() {
  mg::Svc().targetFrameRate = 300;
  scene().input().multiTouchEnabled = false;
  // Hidden until ShowUIPrepare fades it in.
  if (_monsterPriceBoardCvp) _monsterPriceBoardCvp->alpha = 0;
  if (PlayerManager* pm = PlayerManager::Instance) {
    // Two listeners of one owner on one event are told apart by their names. OnDestroy removes
    // them by the same names, so both places must change together.
    pm->OnCoinChange.AddListener(this, "UpdatePlayerCoin", [this] { UpdatePlayerCoin(); });
    pm->OnCoinChange.AddListener(this, "ShowBuyMonsterButton", [this] { ShowBuyMonsterButton(); });
  }
  Subscribe();
  // Shows the present balance at once instead of waiting for the next coin change.
  UpdatePlayerCoin();
  if (dailyLuckySpinController) dailyLuckySpinController->Init(nullptr);
}

// The board, the battle and the ads tell what happened; the HUD shows it.
void UIManager::Subscribe() {
  Unsubscribe();  // once per source, however often it is called
  if (HomeManager* home = HomeManager::Instance) ListenTo(*home);
  if (LevelSpawner* spawner = LevelSpawner::Instance) {
    spawner->onPurchaseRefusedForTile.AddListener(this, "ShowNoEmptySlot", [this] { ShowNoEmptySlot(); });
    // The first monster on an empty board must be able to fight: the fight
    // button otherwise only appears at the next desk reload.
    spawner->onPurchased.AddListener(this, "ShowFightButton", [this](int32_t) { ShowFightButton(); });
  }
  if (MonsterSelectBoardController* board = MonsterSelectBoardController::Instance) {
    board->onHoldChanged.AddListener(this, "HideOrShowOtherLayout", [this](bool held) { HideOrShowOtherLayout(held); });
    board->onNewForm.AddListener(this, "ShowNewFormCard", [this](int32_t form) { ShowNewFormCard(form); });
  }
  if (BattleManager* battle = BattleManager::Instance) {
    // The same event serves both outcomes; the bool picks the rewards and the result state.
    battle->onResult.AddListener(this, "ShowResult", [this](bool won) { won ? ShowWinUI() : ShowLoseUI(); });
    battle->onCoinsEarned.AddListener(this, "CreateGoldText",
                                      [this](int64_t coins, mg::Vec3 at) { CreateGoldText(coins, at, 1.0f); });
  }
  if (AdsManager* ads = AdsManager::Instance)
    ads->onVideoNotReady.AddListener(this, "ShowNotice", [this] {
      ShowNotice(StringConstant::text_noticeNotReadyRewardedVideo, AdsManager::kNotReadySeconds);
    });
}

void UIManager::ListenTo(HomeManager& home) {
  // A single slot, not an event: whoever sets it last owns the opening and must see to it that
  // `arrived` runs when the desk should load.
  home.playOpening = [this](std::function<void()> arrived) { ZoomToMap(std::move(arrived), kOpeningZoomTime); };
  home.onDeskReload.AddListener(this, "OnDeskReload", [this] { OnDeskReload(); });
  home.onOfflineEarnings.AddListener(this, "ShowOfflineEarnings", [this](int64_t m) { ShowOfflineEarnings(m); });
  // The call stands to the left of ||, so the popup is tried even if another listener has already
  // set `shown`, and a true value is never turned back to false.
  home.onFreeGiftDue.AddListener(this, "ShowFreeGift", [this](bool& shown) { shown = ShowFreeGift() || shown; });
  home.onFightStarted.AddListener(this, "LoadInGameUI", [this] { LoadInGameUI(); });
  home.onPurchaseRefusedForCoins.AddListener(this, "ShowBuyMonsterButton", [this] { ShowBuyMonsterButton(); });
}

// Each source is looked up again, and one that is already gone is skipped. A listener added in
// Subscribe or ListenTo needs its removal here, or it could be called after this object is
// destroyed.
void UIManager::Unsubscribe() {
  if (HomeManager* home = HomeManager::Instance) {
    home->playOpening = nullptr;
    home->onDeskReload.RemoveListener(this, "OnDeskReload");
    home->onOfflineEarnings.RemoveListener(this, "ShowOfflineEarnings");
    home->onFreeGiftDue.RemoveListener(this, "ShowFreeGift");
    home->onFightStarted.RemoveListener(this, "LoadInGameUI");
    home->onPurchaseRefusedForCoins.RemoveListener(this, "ShowBuyMonsterButton");
  }
  if (LevelSpawner* spawner = LevelSpawner::Instance) {
    spawner->onPurchaseRefusedForTile.RemoveListener(this, "ShowNoEmptySlot");
    spawner->onPurchased.RemoveListener(this, "ShowFightButton");
  }
  if (MonsterSelectBoardController* board = MonsterSelectBoardController::Instance) {
    board->onHoldChanged.RemoveListener(this, "HideOrShowOtherLayout");
    board->onNewForm.RemoveListener(this, "ShowNewFormCard");
  }
  if (BattleManager* battle = BattleManager::Instance) {
    battle->onResult.RemoveListener(this, "ShowResult");
    battle->onCoinsEarned.RemoveListener(this, "CreateGoldText");
  }
  if (AdsManager* ads = AdsManager::Instance) ads->onVideoNotReady.RemoveListener(this, "ShowNotice");
}

void UIManager::OnDeskReload() {
  // The buttons are laid out first because the hints that follow point at them.
  ShowUIPrepare();
  if (TutorialManager* tutorials = TutorialManager::Instance) {
    tutorials->ShowMergeTutorial();
    tutorials->ShowHeroInfoButtonTutorial();
    tutorials->ShowBuyHeroTutorial();
  }
}

// The popups here open in the same steps: fetch from the manager, fill in the data, activate the
// object, then call Show. A null popup means there is nothing to show and the method just returns.
void UIManager::ShowOfflineEarnings(int64_t minutes) {
  auto* popup = popupManager ? popupManager->Show<PopupOffline>(PopupType::OFFLINE_POPUP) : nullptr;
  if (!popup) return;
  popup->Init(minutes);
  popup->gameObject->SetActive(true);
  popup->Show();
}

// The result tells the sender of onFreeGiftDue whether the gift popup really appeared.
bool UIManager::ShowFreeGift() {
  BasePopup* popup = popupManager ? popupManager->ShowPopup(PopupType::FREEGIFT_POPUP) : nullptr;
  if (!popup) return false;
  popup->gameObject->SetActive(true);
  popup->Show();
  return true;
}

void UIManager::ShowNoEmptySlot() { ShowNotice(kNoEmptySlot, kNoEmptySlotSeconds); }

void UIManager::ShowNotice(const std::string& text, float seconds) {
  auto* notice = popupManager ? popupManager->Show<NoticePopup>(PopupType::NOTICE_POPUP) : nullptr;
  if (!notice) return;
  notice->InitData(text, seconds);
  notice->gameObject->SetActive(true);
  notice->Show();
}

bool UIManager::IsPopupOpen() const { return popupManager && popupManager->hasPopupOpened(); }

// The card grows to full size in 0.5 s, rests until 1.0 s, then flies for 0.5 s to the collection
// button while shrinking, and goes back to the pool at 1.5 s. If the pool, template, canvas or
// form's config is missing, no card appears.
void UIManager::ShowNewFormCard(int32_t monsterId) {
  mg::Pool* pool = mg::Pool::Find(BoardTemplates::kPool);
  const MonsterScriptable* config = BoardMonsters::Config(monsterId);
  if (!pool || !pool->HasTemplate(kCardTemplate) || !canvas || !config) return;
  mg::GameObject* card = pool->Spawn(kCardTemplate);
  if (!card) return;
  mg::Transform& t = card->transform();
  // Starts at zero size, so the bounce below grows the card from nothing.
  t.localScale = mg::Vec3::Zero();

  if (auto* info = card->GetComponent<MonsterCardInfo>()) {
    const GameConfig& gc = ConfigManager::Instance->gameConfig;
    info->InitInfo(monsterId, config->name, config->avatar, SpriteOf(gc.monsterTypeIcons, config->type),
                   SpriteOf(gc.raritySprites, config->rarity));
  }
  // A pooled card may still carry the place where its last flight ended, so its parent, rotation
  // and position are all set anew.
  t.SetParent(canvas, false);
  t.localRotation = mg::Quat::Identity();
  t.localPosition = mg::Vec3::Zero();
  auto* rect = card->GetComponent<mg::RectTransform>();
  if (rect) rect->anchoredPosition = {0, 0};
  card->SetActive(true);
  mg::DOScale(t, 1.0f, kCardPopTime).SetEase(mg::Ease::OutBounce);

  // The callbacks run up to 1.5 s later, when the card may be gone. They therefore keep a handle,
  // which yields null in that case, and not a pointer.
  const mg::ObjectHandle cardHandle = card->handle();
  auto onStart = [cardHandle] {
    if (mg::GameObject* go = cardHandle.Get())
      mg::DOScale(go->transform(), 0.0f, kCardShrinkTime).SetEase(mg::Ease::InBounce);
  };
  // The shrink takes 0.45 s and the flight 0.5 s, so the card has already vanished when it is
  // returned. The pool is looked up again because it too may be gone by then.
  auto onDone = [cardHandle] {
    mg::GameObject* go = cardHandle.Get();
    if (mg::Pool* p = mg::Pool::Find(BoardTemplates::kPool); go && p) p->Despawn(go);
  };
  mg::GameObject* button = _cardCollectionButton;
  auto* buttonRect = button ? button->GetComponent<mg::RectTransform>() : nullptr;
  if (rect && buttonRect) {
    // The button's canvas position is first converted to the card's own anchoring, because the two
    // rectangles may be anchored differently.
    mg::DOAnchorPos(*rect, rect->AnchoredPositionFor(buttonRect->GetCanvasPosition()), kCardFlightTime)
        .SetDelay(kCardFlightDelay)
        .OnStart(onStart)
        .OnComplete(onDone);
  } else {
    // Without a rectangle on both sides the flight uses world positions. With no button the target
    // is the card's own place, so it shrinks where it is and still returns to the pool.
    const mg::Vec3 to = button ? button->transform().position() : t.position();
    mg::DOMove(t, to, kCardFlightTime).SetDelay(kCardFlightDelay).OnStart(onStart).OnComplete(onDone);
  }
}


void UIManager::OnDestroy() {
  Unsubscribe();
  if (PlayerManager* pm = PlayerManager::Instance) {
    pm->OnCoinChange.RemoveListener(this, "UpdatePlayerCoin");
    pm->OnCoinChange.RemoveListener(this, "ShowBuyMonsterButton");
  }
  // Cleared only if it still points here, so a newer UIManager that has already registered is left
  // in place.
  if (Instance == this) Instance = nullptr;
  if (GameView::Instance == this) GameView::Instance = nullptr;
}

// Starts a move and a turn of equal length; the arrival callback hangs on the turn. Without a
// camera or pose the callback runs at once, before this returns, so the steps that wait for the
// arrival still happen.
mg::TweenId UIManager::MoveCamera(const mg::Transform* pose, float time, std::function<void()> onArrived) {
  if (!mainCam || !pose) {
    if (onArrived) onArrived();
    return {};
  }
  mg::Transform& cam = mainCam->transform();
  mg::DOMove(cam, pose->position(), time);
  mg::Tween& turn = mg::DORotateQuaternion(cam, pose->rotation(), time);
  if (onArrived) turn.OnComplete(std::move(onArrived));
  return turn.id();
}

void UIManager::ShowDevPanel(bool show) {
  if (!_devLayer) return;
  _devLayer->SetActive(show);
  if (!show && _testCanvasGroup) _testCanvasGroup->SetActive(false);  // closed on the way out
}

void UIManager::ZoomToMap(std::function<void()> onComplete, float time) {
  // The opening is a view switch too: the home layer is laid out while the
  // camera flies in, and shows and takes presses only once it is.
  if (_uiHomeCanvasGroup) _uiHomeCanvasGroup->alpha = 0;
  // Everything in this callback waits for the camera. `onComplete` runs only when no earlier
  // result is restored; in the other case the board is loaded directly here and the reload is left
  // to the result's close.
  const mg::TweenId flight = MoveCamera(_campos[0], time, [this, onComplete = std::move(onComplete)] {
    if (soundManager) soundManager->ChangeRandomSound();
    if (ShowPendingResult()) {
      // The last run ended on this result: it comes back as it was, over the
      // board, and the desk reload with its popups follows its close.
      if (HomeManager* home = HomeManager::Instance) {
        home->LoadCurrentLevel();
        home->LoadPlayerMonster();
      }
    } else {
      // Before the desk reload: it decides from the board as it was saved.
      CheckFirstTimeReward();
      if (onComplete) onComplete();
    }
    HideOrShowRightButtons();
    // The notice comes after the result or reward popup has been requested, and appears only if
    // the player data carries the reset mark.
    if (PlayerManager::Instance && PlayerManager::Instance->needToClearData > 0 && popupManager) {
      if (auto* notice = popupManager->Show<NoticePopup>(PopupType::NOTICE_POPUP)) {
        notice->InitData(kVersionResetNotice, kVersionNoticeSeconds);
        notice->gameObject->SetActive(true);
        notice->Show();
      }
    }
    ShowHomeLayer();
  });
  // The layer takes no presses during the flight; the fade started by ShowHomeLayer then holds it
  // until it is fully visible.
  if (_uiHomeCanvasGroup) _uiHomeCanvasGroup->HoldDuring(flight);
}

// Used by the opening and by the return from a battle. Without a home layer there is no fade to
// wait for, so the developer panel appears at once.
void UIManager::ShowHomeLayer() {
  if (!_uiHomeCanvasGroup) {
    ShowDevPanel(true);
    return;
  }
  _uiHomeCanvasGroup->gameObject->SetActive(true);
  FadeLayer(*_uiHomeCanvasGroup, 1.0f).OnComplete([this] { ShowDevPanel(true); });
}

void UIManager::ShowUIPrepare() {
  // Everything starts from zero size, so the pop-in is visible at each reload. The two video
  // buttons are included because a later swap grows them from their current scale.
  for (mg::GameObject* go : {_StartFightButton, _buyRangeButton, _buyMeleeButton, _buyRangeByVideoButton,
                             _buyMeleeByVideoButton})
    SetScale(go, 0);
  // Has to come after the scales are reset: ShowFightButton does nothing while the button is still
  // at full size.
  ShowFightButton();
  if (_cardCollectionButton) {
    SetScale(_cardCollectionButton, 0);
    // This button rests at 0.7 of its size, not at 1 like the others.
    mg::DOScale(_cardCollectionButton->transform(), 0.7f, 0.7f).SetEase(mg::Ease::OutBounce);
  }
  if (_monsterPriceBoardCvp) mg::DOFade(*_monsterPriceBoardCvp, 1.0f, 0.5f);
  HideOrShowRightButtons();
  UpdateMonstePrice();
  // The coin buttons appear first whatever the balance. ShowBuyMonsterButton swaps in the video
  // ones at the next coin change or refused purchase.
  ShowBuyButton(_buyMeleeButton, _buyMeleeByVideoButton);
  ShowBuyButton(_buyRangeButton, _buyRangeByVideoButton);
}

// Swaps a coin button and its video twin. The shown one grows from its present scale, so a button
// already at 1 does not visibly move.
void UIManager::ShowBuyButton(mg::GameObject* show, mg::GameObject* hide) {
  if (hide) hide->SetActive(false);
  if (show) show->SetActive(true);
  PopIn(show, 1.0f, kButtonPop);
}

void UIManager::ShowFightButton() {
  const PlayerData* profile = Profile();
  if (!profile || !_StartFightButton || profile->monsterOnDesk.empty()) return;
  // The scale doubles as the mark for "already shown", so a second purchase does not restart the
  // animation.
  if (_StartFightButton->transform().localScale.x >= 1) return;
  // levelProgress counts from 0, so 4 reads as LEVEL 5. It is widened to 64 bits first so that
  // adding 1 to the largest value cannot overflow.
  if (_fightLevelText) _fightLevelText->text = "LEVEL " + std::to_string(int64_t{profile->levelProgress} + 1);
  _StartFightButton->SetActive(true);
  PopIn(_StartFightButton, 1.0f, 0.5f);
}

void UIManager::HideOrShowRightButtons() {
  const PlayerData* profile = Profile();
  if (!_spinButton || !profile) return;
  // Without a ConfigManager the default of a fresh GameConfig decides, so the button follows a
  // rule in either case.
  const int32_t from = ConfigManager::Instance ? ConfigManager::Instance->gameConfig.levelShowSpinOnHome
                                               : GameConfig{}.levelShowSpinOnHome;
  _spinButton->SetActive(profile->levelProgress >= from);
}

void UIManager::UpdatePlayerCoin() {
  if (!_myCoin) return;
  mg::Transform& t = _myCoin->transform();
  // Ends a running punch first. Otherwise quick coin changes would start the next punch from a
  // half-grown size and the text could settle at the wrong scale.
  mg::DOComplete(t);
  mg::DOPunchScale(t, {0.2f, 0.2f, 0.2f}, 0.2f, 1, 1);
  const PlayerData* profile = Profile();
  _myCoin->text = FormatStringUltilities::FormatCoinToKMB(profile ? profile->coin : 0);
}

void UIManager::UpdateMonstePrice() {
  if (_priceMonsterRange) _priceMonsterRange->text = FormatStringUltilities::FormatCoinToKMB(RangedPrice());
  if (_priceMonsterMelee) _priceMonsterMelee->text = FormatStringUltilities::FormatCoinToKMB(MeleePrice());
}

void UIManager::ShowBuyMonsterButton() {
  const PlayerData* profile = Profile();
  if (!profile) return;
  // A brand-new player keeps the coin buttons even with no coins.
  if (profile->levelProgress == 0 && profile->coin <= 0) return;
  const int64_t coins = profile->coin;
  // The test is strict: at a price of 100, 99 coins bring up the video button while exactly 100
  // keep the coin button. Each kind is judged by its own price.
  if (coins < MeleePrice()) ShowBuyButton(_buyMeleeByVideoButton, _buyMeleeButton);
  else ShowBuyButton(_buyMeleeButton, _buyMeleeByVideoButton);
  if (coins < RangedPrice()) ShowBuyButton(_buyRangeByVideoButton, _buyRangeButton);
  else ShowBuyButton(_buyRangeButton, _buyRangeByVideoButton);
}

void UIManager::OnClickBuyMonsterByVideo(int32_t id) {
  AdsManager* ads = AdsManager::Instance;
  if (!ads) return;
  // An id of 0 asks for the ranged form, any other value for the melee form; the ad's placement
  // name below follows the same rule.
  const int32_t form = id != 0 ? GameContent::kMeleeBaseForm : GameContent::kRangedBaseForm;
  // Drops what an earlier request left waiting, so that one finished video does not also grant the
  // monster of a video that was never completed.
  ads->onRewardedVideoAdsCompleted.RemoveAllListeners();
  ads->onRewardedVideoAdsCompleted.AddListener(this, "BuyMonster", [form] {
    // Entered with 0 coins, so the ledger shows every purchase.
    if (LevelSpawner::Instance && LevelSpawner::Instance->BuyMonster(form) && PlayerManager::Instance)
      PlayerManager::Instance->AddCoin(0, CoinReason::VIDEO_PURCHASE);
  });
  ads->ShowRewardedVideoAds(id != 0 ? "buymeleemonster" : "buyrangemonster");
}

void UIManager::LoadInGameUI() {
  // The camera needs 0.7 s and the layers 0.3 s, so the battle layer is already usable while the
  // camera is still on its way. Nothing waits for the arrival here.
  MoveCamera(_campos[1], kViewSwitchCamera, nullptr);
  // Levels and coins from the developer panel have no place in a running battle.
  ShowDevPanel(false);
  if (_uiInGameCanvasGroup) {
    _uiInGameCanvasGroup->gameObject->SetActive(true);
    FadeLayer(*_uiInGameCanvasGroup, 1.0f);
  }
  if (_uiHomeCanvasGroup) {
    // The resets wait until the layer is invisible, so the player does not see the parts jump.
    // They also leave the card button, price board and fight button ready for ShowUIPrepare to
    // bring in again.
    FadeLayer(*_uiHomeCanvasGroup, 0.0f).OnComplete([this] {
      SetScale(_cardCollectionButton, 0);
      if (_monsterPriceBoardCvp) _monsterPriceBoardCvp->alpha = 0;
      if (_StartFightButton) _StartFightButton->SetActive(false);
      _uiHomeCanvasGroup->gameObject->SetActive(false);
    });
  }
}

void UIManager::Exit() {
  MoveCamera(_campos[0], kViewSwitchCamera, nullptr);
  if (_uiInGameCanvasGroup) {
    // The battle counts as playing until its layer has faded out, 0.3 s after the call. The object
    // is switched off last, once nothing on it can be seen.
    FadeLayer(*_uiInGameCanvasGroup, 0.0f).OnComplete([this] {
      if (BattleManager::Instance) BattleManager::Instance->isPlaying = false;
      _uiInGameCanvasGroup->gameObject->SetActive(false);
    });
  }
  ShowHomeLayer();
}

void UIManager::HideOrShowOtherLayout(bool isHide) {
  if (!_uiHomeCanvasGroup) return;
  // Finishes a fade that is still running, along with its completion step, before the drag's own
  // fade starts; two fades would otherwise pull the alpha in different directions.
  mg::DOTween::Complete(_uiHomeCanvasGroup->gameObject->handle());
  // While a monster is dragged the home layer lets presses through to the board.
  _uiHomeCanvasGroup->blocksRaycasts = !isHide;
  // A plain fade and not FadeLayer, because the layer must not be held during a drag. It goes in
  // 0.1 s to clear the view quickly and returns in 0.2 s.
  mg::DOFade(*_uiHomeCanvasGroup, isHide ? 0.0f : 1.0f, isHide ? 0.1f : 0.2f);
}

void UIManager::CreateGoldText(int64_t amount, mg::Vec3 pos, float scaleAmount) {
  mg::Pool* pool = mg::Pool::Find("MyPool");
  mg::GameObject* go = pool ? pool->Spawn("HpText") : nullptr;
  if (!go) return;
  if (auto* text = go->GetComponentInChildren<mg::Text>(true)) {
    // Built in a local and moved in: GCC 12 warns falsely when a short literal
    // is copied into the text at -O3.
    std::string label = FormatStringUltilities::FormatCoinToKMB(amount);
    label.insert(label.begin(), '+');
    text->text = std::move(label);
  }
  mg::Transform& t = go->transform();
  // The parent is set before the position below, since a place on the canvas depends on the parent
  // it is measured in.
  if (hpPlacement) {
    t.SetParent(hpPlacement, false);
    t.SetAsFirstSibling();  // beneath the other floating texts
  }
  if (mainCam) {
    // The coins are earned at a point in the 3D world, while the text lives on the canvas, so the
    // point is first projected to the screen.
    const mg::Vec3 screen = mainCam->WorldToScreenPoint(pos);
    if (auto* rect = go->GetComponent<mg::RectTransform>()) rect->SetScreenPosition({screen.x, screen.y});
  }
  t.localScale = mg::Vec3::One() * scaleAmount;
  go->SetActive(true);
}

namespace {

// Shared by a result just reached and one restored from the profile, so both look the same and
// carry their original offer id.
void OpenResult(PopupManager* popups, const PendingResult& pending) {
  auto* result = popups ? popups->Show<GameResultPopup>(PopupType::GAME_RESULT_POPUP) : nullptr;
  if (!result) return;
  result->InitData(pending.rewards, pending.resultState, pending.offerId);
  result->gameObject->SetActive(true);
  result->Show();
}

// Kept in the profile until claimed; the battle's end saves it with the result.
void ShowResult(PopupManager* popups, const std::vector<RewardConfig>& rewards, int32_t resultState) {
  PendingResult pending;
  pending.resultState = resultState;
  pending.rewards = rewards;
  if (PlayerManager* pm = PlayerManager::Instance) {
    // A new result gets a fresh offer id, and a restored one keeps it, which ties both showings to
    // the same payment. The result is in the profile before the popup opens.
    pending.offerId = pm->NewOfferId();
    pm->playerData.pendingResult = pending;
  }
  OpenResult(popups, pending);
}

bool KnownForm(int32_t id) { return ConfigManager::Instance && ConfigManager::Instance->monsterConfigs.count(id); }

// Coins must not be negative and a monster reward must name a configured form. Other reward types
// are accepted without a check.
bool PaysSanely(const RewardDetailInfo& d) {
  if (d.type == RewardType::COIN) return d.amount >= 0;
  return d.type != RewardType::MONSTER || KnownForm(d.monsterId);
}

// What a stored result may offer: what content could have offered.
std::string PendingProblem(const PendingResult& p) {
  // 0 is a win and 1 a loss, as ShowWinUI and ShowLoseUI pass them.
  if (p.resultState != 0 && p.resultState != 1) return "resultState " + std::to_string(p.resultState);
  // Four entries are accepted, five are refused.
  if (p.rewards.size() > 4) return std::to_string(p.rewards.size()) + " reward entries";
  for (const RewardConfig& r : p.rewards) {
    if (!PaysSanely(r.detailInfo)) return "a reward that names no form or negative coins";
    for (const RewardDetailInfo& g : r.gifts)
      if (!PaysSanely(g)) return "a chest gift that names no form or negative coins";
  }
  // An empty text means no problem was found; the caller tests for that.
  return "";
}

const LevelScriptable* HandMadeLevel(int64_t level) {
  // The level comes in as 64 bits so that a caller may pass "one before level 0" as -1 and get
  // null. The upper bound keeps the narrowing cast below from changing the number.
  if (!ConfigManager::Instance || level < 0 || level > INT32_MAX) return nullptr;
  const auto& levels = ConfigManager::Instance->levelConfigs;
  auto it = levels.find(static_cast<int32_t>(level));
  return it == levels.end() ? nullptr : &it->second;
}

std::vector<RewardConfig> Coins(int64_t amount) {
  RewardConfig r;
  r.detailInfo.type = RewardType::COIN;
  r.detailInfo.amount = amount;
  return {r};
}

}  // namespace

void UIManager::ShowWinUI() {
  const PlayerData* profile = Profile();
  // Without a profile the level is 0, so the lookup asks for -1, finds no level and the computed
  // coin reward is used.
  const int32_t level = profile ? profile->levelProgress : 0;
  // The level just won is the one before the raised levelProgress.
  if (const LevelScriptable* won = HandMadeLevel(int64_t{level} - 1))
    ShowResult(popupManager, won->winRewardsConfigs, 0);
  else
    ShowResult(popupManager, Coins(PowerOfTwoTimesSaturating(level, 1000)), 0);
}

void UIManager::ShowLoseUI() {
  // A loss leaves levelProgress as it is, so no 1 is taken off: at levelProgress 5 a win pays the
  // rewards of level 4 and a loss those of level 5.
  const PlayerData* profile = Profile();
  if (const LevelScriptable* lost = HandMadeLevel(profile ? profile->levelProgress : 0))
    ShowResult(popupManager, lost->loseRewardsConfigs, 1);
  else
    ShowResult(popupManager, Coins(MultiplyCoinsSaturating(2, RangedPrice())), 1);
}

// True makes ZoomToMap skip the first-time reward and the desk reload. False means there was
// nothing to restore, or that the stored result was dropped.
bool UIManager::ShowPendingResult() {
  PlayerManager* pm = PlayerManager::Instance;
  if (!pm || !pm->playerData.pendingResult.pending() || !popupManager) return false;
  const PendingResult& pending = pm->playerData.pendingResult;
  if (const std::string problem = PendingProblem(pending); !problem.empty()) {
    // The message is put together before the reset, because `pending` refers to the very entry in
    // the profile that the next statement overwrites.
    mg::Log::Error("profile: the unclaimed result (offer " + std::to_string(pending.offerId) + ") holds " + problem +
                   "; it is dropped");
    pm->playerData.pendingResult = PendingResult();
    // Saved right away, so the same broken entry is not read and reported again at the next start.
    pm->SavePlayerData();
    return false;
  }
  // An edited profile could lag behind; later offers must not reuse this id.
  pm->playerData.lastOfferId = std::max(pm->playerData.lastOfferId, pending.offerId);
  OpenResult(popupManager, pending);
  return true;
}

void UIManager::CheckFirstTimeReward() {
  const PlayerData* profile = Profile();
  // Only a player with an empty desk and no coins qualifies; anyone else either can fight or has
  // something to spend.
  if (!profile || !profile->monsterOnDesk.empty() || profile->coin > 0 || !popupManager) return;
  const GameConfig* config = ConfigManager::Instance ? &ConfigManager::Instance->gameConfig : nullptr;
  if (!config || !config->firstTimeReward) return;
  auto* popup = popupManager->Show<RewardPopup>(PopupType::REWARD_POPUP);
  if (!popup) return;
  popup->isShowDoubleReward = false;
  popup->InitData(config->firstTimeReward->listReward, PlayerManager::Instance->NewOfferId(), CoinReason::FIRST_REWARD);
  // The monster is placed when the popup closes, not when it opens, because FirstTimeSpawn takes
  // it from a collection that must hold a form by then.
  popup->onHideEvent.AddListener(this, "FirstTimeSpawn", [this](BasePopup* p) { FirstTimeSpawn(p); });
  popup->gameObject->SetActive(true);
  popup->Show();
}

void UIManager::FirstTimeSpawn(BasePopup* popup) {
  // Removed at once, so that hiding this popup again for another reward does not place a second
  // monster.
  if (popup) popup->onHideEvent.RemoveListener(this, "FirstTimeSpawn");
  PlayerManager* pm = PlayerManager::Instance;
  if (!pm) return;
  if (pm->playerData.monsterPool.empty()) {
    mg::Log::Error("first-time reward: the collection is empty, so no monster is placed on tile " +
                   std::to_string(kFirstTimeTile));
    return;
  }
  // The first form of the collection goes on the fixed tile. It is saved before the board is told
  // to load the player's monsters.
  pm->playerData.monsterOnDesk.push_back({pm->playerData.monsterPool.front(), kFirstTimeTile});
  pm->SavePlayerData();
  if (HomeManager::Instance) HomeManager::Instance->LoadPlayerMonster();
  SetScale(_cardCollectionButton, 0);
  // The desk is no longer empty, so the fight button now passes its check and appears without a
  // desk reload.
  ShowFightButton();
}

void UIManager::ShowSettingPopup() {
  BasePopup* popup = popupManager ? popupManager->ShowPopup(PopupType::SETTING_POPUP) : nullptr;
  if (!popup) return;
  popup->gameObject->SetActive(true);
  popup->Show();
}

void UIManager::ShowMonsterCollectionPopup() {
  // The hint has done its work once the player opens the collection, so it goes even if the popup
  // cannot be shown.
  if (tooltipMonsterInfo) tooltipMonsterInfo->SetActive(false);
  BasePopup* popup = popupManager ? popupManager->ShowPopup(PopupType::MONSTER_COLLECTION_POPUP) : nullptr;
  if (!popup) return;
  popup->gameObject->SetActive(true);
  // The 3D view is hidden behind the collection; no need to draw it meanwhile.
  popup->onShowEvent.AddListener(this, "MainCameraOff", [this](BasePopup*) {
    if (mainCam) mainCam->gameObject->SetActive(false);
  });
  // The counterpart of the switch-off above. Without it the 3D view would stay dark after the
  // collection closes.
  popup->onHideEvent.AddListener(this, "MainCameraOn", [this](BasePopup*) {
    if (mainCam) mainCam->gameObject->SetActive(true);
  });
  popup->Show();
}

void UIManager::OnClickShowCanvasHack() {
  if (_testCanvasGroup) _testCanvasGroup->SetActive(!_testCanvasGroup->activeSelf());
}

void UIManager::OnClickCheatGold() {
  if (PlayerManager::Instance) PlayerManager::Instance->AddCoin(kCheatGold, CoinReason::DEVELOPER);
}

void UIManager::OnClickCLearData() {
  mg::Services& s = mg::Svc();
  if (!s.restart || !s.store) return;
  // The offer count goes on: an id paid before the reset must never be handed
  // out again, or an outside check of once-only payments would see it twice.
  const int64_t lastOfferId = PlayerManager::Instance ? PlayerManager::Instance->playerData.lastOfferId : 0;
  mg::KeyValueStore* store = s.store;
  // The wipe is handed to the restart as a callback. It captures the store pointer and the plain
  // number, not this object or the player manager, so neither has to exist when it runs.
  s.restart([store, lastOfferId] {
    // The order matters: the new profile, with the offer count carried over, would be erased if it
    // were written first.
    store->DeleteAll();
    PlayerManager::WriteNewProfile(*store, lastOfferId);
  });
}

void UIManager::OnSetLevel() {
  PlayerManager* pm = PlayerManager::Instance;
  if (!pm || !_setLevelInput) return;
  // Empty or malformed text is ignored without a word, while a well-formed negative level is
  // ignored with a warning.
  int32_t level = 0;
  if (!ParseInt32(_setLevelInput->text(), level)) return;
  if (level < 0) {
    mg::Log::Warning("developer panel: level " + std::to_string(level) + " is below 0; ignored");
    return;
  }
  // Counted from 0, so entering 4 makes the fight button read LEVEL 5 when it is next shown.
  pm->playerData.levelProgress = level;
  // Saved too, so that the flush keeps the new level.
  pm->SavePlayerData();
  if (mg::KeyValueStore* store = mg::Svc().store) store->Flush();
  // Loaded after the save, so the board on screen matches the level that was stored.
  if (HomeManager::Instance) HomeManager::Instance->LoadCurrentLevel();
}

void UIManager::OnClickHackAllMonster() {
  PlayerManager* pm = PlayerManager::Instance;
  if (!pm || !ConfigManager::Instance) return;
  // Adds the id of each configured form to the collection, then saves once after the loop instead
  // of once per form.
  for (const auto& [id, config] : ConfigManager::Instance->monsterConfigs) pm->playerData.AddToMonsterCollection(id);
  pm->SavePlayerData();
}
