/*
 * Assembles the whole HUD in code and hands the finished widgets to UIManager through its public
 * fields. BuildHud creates an inactive root, lets one helper fill each layer, adds the managers
 * and only then activates the root, so nothing wakes half wired. The order of the layers under the
 * root is also their drawing order, with the developer layer last. Presses go to UIManager or to
 * board singletons that are looked up at the moment of the press. The pool gets builder functions
 * for floating texts and monster cards along the way.
 */
#include "ui/HudBuilder.h"

#include <string>

#include "board/HomeManager.h"
#include "board/MonsterSelectBoardController.h"
#include "platform/Camera.h"
#include "platform/Log.h"
#include "platform/Pool.h"
#include "platform/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "ui/LuckySpinHud.h"
#include "ui/MonsterCardInfo.h"
#include "ui/PopupManager.h"
#include "ui/PopupTemplates.h"
#include "ui/SoundManager.h"
#include "ui/TutorialManager.h"
#include "ui/TutorialTemplates.h"
#include "ui/UIManager.h"
#include "ui/WidgetFactory.h"

namespace {

using W = WidgetFactory;
using mg::Vec2;

constexpr mg::Color kGold{1.0f, 0.84f, 0.2f};
constexpr mg::Color kPanelTint{0.1f, 0.12f, 0.2f, 0.85f};

// Anchors: the parent's corners and edges.
constexpr Vec2 kTopLeft{0, 1}, kTop{0.5f, 1}, kTopRight{1, 1};
constexpr Vec2 kBottomLeft{0, 0}, kBottom{0.5f, 0}, kBottomRight{1, 0};

// A button with an icon over its face and an optional caption under the icon.
// Captions are named after their button: text paths are unique in the HUD too.
mg::Button* IconButton(mg::Scene& scene, const std::string& name, mg::Transform* parent, const Place& place,
                       const std::string& face, const std::string& icon, const std::string& caption,
                       const void* target, const std::string& op, std::function<void()> onClick) {
  mg::Button* b = W::Button(scene, name, parent, place, face, target, op, std::move(onClick));
  mg::Transform* t = &b->transform();
  const Vec2 size = place.size;
  // With a caption the parts are stacked by height. On a 300 x 200 button the icon is 100 x 100
  // centred at 124 from the bottom (74 to 174), and the caption box is 60 high centred at 40 (10
  // to 70), so the two do not touch. Without one, the icon takes 0.7 of the face: 112 on a 160
  // button.
  if (caption.empty()) {
    W::Image(scene, "icon", t, Place::Centred({0.5f, 0.5f}, {0, 0}, size * 0.7f), icon);
  } else {
    W::Image(scene, "icon", t, Place::Centred({0.5f, 0.62f}, {0, 0}, {size.y * 0.5f, size.y * 0.5f}), icon);
    W::Label(scene, name + "_caption", t, Place::Centred({0.5f, 0.2f}, {0, 0}, {size.x - 20, size.y * 0.3f}), caption,
             size.y * 0.2f);
  }
  return b;
}

// A wide text button of the developer panel.
mg::Button* DevButton(mg::Scene& scene, const std::string& name, mg::Transform* parent, float y,
                      const std::string& caption, UIManager* ui, const std::string& op,
                      std::function<void()> onClick) {
  mg::Button* b = W::Button(scene, name, parent, Place::At(kTop, {0, y}, {500, 150}), W::kButtonGreen, ui, op,
                            std::move(onClick));
  // With the pivot on the top edge, y is where the button begins below the panel's top. A row is
  // 150 high, so the one at -30 ends at -180 and the next can start at -200.
  b->gameObject->GetComponent<mg::RectTransform>()->pivot = {0.5f, 1};
  W::Label(scene, name + "_caption", &b->transform(), Place::Stretch(), caption, 46);
  return b;
}

void BuildTopBar(mg::Scene& scene, mg::Transform* hud, UIManager* ui) {
  // Outside both layers: coins also change during a battle.
  auto* pill = W::Image(scene, "coinPill", hud, Place::At(kTop, {0, -30}, {500, 120}), W::kPill);
  // The pivot on the top edge puts the pill from 30 to 150 below the canvas top; a centred pivot
  // would push half of it past y = -30 towards the edge.
  pill->gameObject->GetComponent<mg::RectTransform>()->pivot = {0.5f, 1};
  // Room for "998.88M" between the coin and the pill's end.
  W::Image(scene, "coinIcon", &pill->transform(), Place::Centred({0, 0.5f}, {70, 0}, {96, 96}), W::kIconCoin);
  // On the 500 wide pill the coin covers x 22 to 118. This label is centred at 250 + 45 = 295 and
  // 330 wide, so it covers 130 to 460 and clears the coin by 12.
  ui->_myCoin = W::Label(scene, "_myCoin", &pill->transform(), Place::Centred({0.5f, 0.5f}, {45, 0}, {330, 100}), "0",
                         64);
  // Longer amounts get smaller instead of running over the coin.
  ui->_myCoin->shrinkToFit = true;
}

// Fills the layer seen between battles and stores in ui the widgets that are changed later. The
// press handlers keep the raw ui pointer, which works because UIManager sits on the root above
// these buttons.
void BuildHomeLayer(mg::Scene& scene, mg::Transform* layer, UIManager* ui) {
  // Side buttons, under the top bar.
  ui->_cardCollectionButton =
      IconButton(scene, "_cardCollectionButton", layer, Place::Centred(kTopLeft, {140, -310}, {230, 230}), W::kButtonRound,
                 W::kIconCards, "", ui, "ShowMonsterCollectionPopup", [ui] { ui->ShowMonsterCollectionPopup(); })
          ->gameObject;
  // Shown at 0.7 of its size (ShowUIPrepare): 161 units, still a thumb's width.

  // Opens the daily wheel (BuildLuckySpinHud binds the press).
  ui->_spinButton = IconButton(scene, "_spinButton", layer, Place::Centred(kTopRight, {-140, -310}, {180, 180}),
                               W::kButtonRound, W::kIconWheel, "", ui, "OnClickSpin", nullptr)
                        ->gameObject;
  // Covers y 1740 to 1900 on the 1920 high canvas. The wheel button under it covers 1520 to 1700,
  // so its lower edge lies exactly on the upper limit of the board's band; moving either down
  // would take presses from the board.
  IconButton(scene, "settingsButton", layer, Place::Centred(kTopRight, {-100, -100}, {160, 160}), W::kButtonRound,
             W::kIconGear, "", ui, "ShowSettingPopup", [ui] { ui->ShowSettingPopup(); });

  // Price board: a strip over the buy buttons with both prices.
  mg::GameObject* board = W::Image(scene, "_monsterPriceBoard", layer, Place::At(kBottom, {0, 250}, {1000, 90}),
                                   W::kPanel, kPanelTint)
                              ->gameObject;
  // The pivot on the lower edge makes the strip run from y 250 to 340. The buy buttons end at 140
  // + 100 = 240, which leaves 10 units between them.
  board->GetComponent<mg::RectTransform>()->pivot = {0.5f, 0};
  ui->_monsterPriceBoardCvp = board->AddComponent<mg::CanvasGroup>();
  ui->_monsterPriceBoardCvp->blocksRaycasts = false;  // labels only
  mg::Transform* b = &board->transform();
  // Each price over its buy button (centres 150 and 850 along the board): the
  // coin, then the amount growing rightwards from it, so "166.8K" never runs
  // over the coin.
  W::Image(scene, "rangeCoin", b, Place::Centred({0, 0.5f}, {70, 0}, {64, 64}), W::kIconCoin);
  // The coin covers x 38 to 102 on the board and this label 110 to 340. Left alignment keeps the
  // first digit beside the coin whatever the length.
  ui->_priceMonsterRange = W::Label(scene, "_priceMonsterRange", b, Place::Centred({0, 0.5f}, {225, 0}, {230, 80}),
                                    "0", 52, mg::TextAlignment::MiddleLeft);
  ui->_priceMonsterRange->shrinkToFit = true;
  W::Image(scene, "meleeCoin", b, Place::Centred({0, 0.5f}, {710, 0}, {64, 64}), W::kIconCoin);
  // The same spacing as the ranged price, moved right by 640: coin 678 to 742, label 750 to 980,
  // still inside the 1000 wide board.
  ui->_priceMonsterMelee = W::Label(scene, "_priceMonsterMelee", b, Place::Centred({0, 0.5f}, {865, 0}, {230, 80}),
                                    "0", 52, mg::TextAlignment::MiddleLeft);
  ui->_priceMonsterMelee->shrinkToFit = true;

  // The bottom row: buy ranged, fight, buy melee; each video variant sits on its coin button's place.
  const Place rangePlace = Place::Centred(kBottomLeft, {190, 140}, {300, 200});
  const Place meleePlace = Place::Centred(kBottomRight, {-190, 140}, {300, 200});
  // HomeManager is looked up on the press, not captured, so the HUD can be built before it exists
  // and a press without it does nothing.
  ui->_buyRangeButton = IconButton(scene, "_buyRangeButton", layer, rangePlace, W::kButtonYellow, W::kIconRange,
                                   "BUY", ui, "OnClickBuyRange",
                                   [] {
                                     if (HomeManager::Instance) HomeManager::Instance->OnClickBuyRange();
                                   })
                            ->gameObject;
  ui->_buyRangeByVideoButton =
      IconButton(scene, "_buyRangeByVideoButton", layer, rangePlace, W::kButtonPurple, W::kIconVideo, "FREE", ui,
                 "OnClickBuyMonsterByVideo", [ui] { ui->OnClickBuyMonsterByVideo(0); })
          ->gameObject;
  ui->_buyMeleeButton = IconButton(scene, "_buyMeleeButton", layer, meleePlace, W::kButtonYellow, W::kIconMelee,
                                   "BUY", ui, "OnClickBuyMelee",
                                   [] {
                                     if (HomeManager::Instance) HomeManager::Instance->OnClickBuyMelee();
                                   })
                            ->gameObject;
  // The argument tells the two kinds apart: 0 buys ranged, 1 buys melee.
  ui->_buyMeleeByVideoButton =
      IconButton(scene, "_buyMeleeByVideoButton", layer, meleePlace, W::kButtonPurple, W::kIconVideo, "FREE", ui,
                 "OnClickBuyMonsterByVideo", [ui] { ui->OnClickBuyMonsterByVideo(1); })
          ->gameObject;
  // Each pair shares one place, so only one of the two may be active at a time; the coin buttons
  // are the ones on at the start.
  ui->_buyRangeByVideoButton->SetActive(false);
  ui->_buyMeleeByVideoButton->SetActive(false);

  // Centred at x 540 on the 1080 wide canvas, it covers 360 to 720. The buy buttons end at 340 and
  // begin at 740, so widening it by more than 20 a side would overlap them.
  mg::Button* fight = W::Button(scene, "_StartFightButton", layer, Place::Centred(kBottom, {0, 140}, {360, 200}),
                                W::kButtonGreen, ui, "OnClickFight", [] {
                                  if (HomeManager::Instance) HomeManager::Instance->OnClickFight();
                                });
  ui->_StartFightButton = fight->gameObject;
  W::Label(scene, "_StartFightButton_caption", &fight->transform(), Place::Centred({0.5f, 0.68f}, {0, 0}, {340, 90}), "FIGHT", 76);
  ui->_fightLevelText =
      W::Label(scene, "_fightLevelText", &fight->transform(), Place::Centred({0.5f, 0.25f}, {0, 0}, {340, 60}), "LEVEL 1",
               44);
  // Pops in once the board has a monster (ShowFightButton).
  ui->_StartFightButton->transform().localScale = mg::Vec3::Zero();
  ui->_StartFightButton->SetActive(false);

  // Covers y 365 to 535: above the price strip, which ends at 340, and below the board's band,
  // which starts at 540.
  IconButton(scene, "autoMergeButton", layer, Place::Centred(kBottomRight, {-150, 450}, {170, 170}), W::kButtonRound,
             W::kIconMerge, "", ui, "AutoMerge", [] {
               if (MonsterSelectBoardController::Instance) MonsterSelectBoardController::Instance->AutoMerge();
             });
}

void BuildDevPanel(mg::Scene& scene, mg::Transform* layer, UIManager* ui) {
  // Sized for a thumb like the rest; it is only opened on purpose.
  mg::GameObject* panel = W::Image(scene, "_testCanvasGroup", layer, Place::At(kTopLeft, {20, -140}, {560, 1000}),
                                   W::kPanel, kPanelTint, true)
                              ->gameObject;
  // Starts closed; the toggle in the same layer opens it.
  panel->SetActive(false);
  ui->_testCanvasGroup = panel;
  mg::Transform* p = &panel->transform();
  DevButton(scene, "devCheatGold", p, -30, "+1B COINS", ui, "OnClickCheatGold", [ui] { ui->OnClickCheatGold(); });
  DevButton(scene, "devHackAllMonster", p, -200, "ALL MONSTERS", ui, "OnClickHackAllMonster",
            [ui] { ui->OnClickHackAllMonster(); });

  mg::Image* field = W::Image(scene, "_setLevelInput", p, Place::At(kTop, {0, -370}, {500, 150}), W::kPill,
                              mg::Color::White(), true);
  // Same pivot and height as the buttons, so the field takes the row from -370 to -520 and SET
  // LEVEL follows at -540.
  field->gameObject->GetComponent<mg::RectTransform>()->pivot = {0.5f, 1};
  ui->_setLevelInput = field->gameObject->AddComponent<mg::InputField>();
  ui->_setLevelInput->characterLimit = 11;  // "-2147483648"
  mg::Text* shown = W::Label(scene, "_setLevelInput_text", &field->transform(), Place::Stretch(), "", 52);
  // The field shows what is typed through this label, which fills the pill.
  ui->_setLevelInput->textComponent = shown;
  DevButton(scene, "devSetLevel", p, -540, "SET LEVEL", ui, "OnSetLevel", [ui] { ui->OnSetLevel(); });
  // Starts 120 below the end of SET LEVEL at -690, where the other rows are 20 apart, and ends at
  // -960 inside the 1000 high panel.
  DevButton(scene, "devClearData", p, -810, "CLEAR DATA", ui, "OnClickCLearData", [ui] { ui->OnClickCLearData(); });
}

// Gives "MyPool" the two builders. A missing pool is logged and the rest of the HUD is still
// built, but nothing can then be spawned from these names.
void RegisterPoolTemplates() {
  mg::Pool* pool = mg::Pool::Find("MyPool");
  if (!pool) {
    mg::Log::Error("HUD: no pool \"MyPool\"; floating texts and cards cannot be spawned");
    return;
  }
  pool->RegisterTemplate("HpText", [](mg::Scene& scene) {
    mg::Text* text = W::Label(scene, "HpText", nullptr, Place::Centred({0.5f, 0.5f}, {0, 0}, {320, 90}), "", 54);
    text->color = kGold;
    // The label is switched off before it is handed over, so a new text is not seen until its user
    // activates it.
    text->gameObject->SetActive(false);
    return text->gameObject;
  });
  pool->RegisterTemplate("MonsterCard", [](mg::Scene& scene) {
    // Created inactive, like the HUD root, so that MonsterCardInfo has its image and text fields
    // set before it wakes.
    mg::GameObject* go = scene.CreateObject("MonsterCard", nullptr, false);
    auto* rect = go->AddComponent<mg::RectTransform>();
    rect->sizeDelta = {240, 320};
    auto* background = go->AddComponent<mg::Image>();
    background->sprite = W::kPanel;
    go->AddComponent<mg::Button>();
    auto* card = go->AddComponent<MonsterCardInfo>();
    card->_backgroundImg = background;
    mg::Transform* t = &go->transform();
    // Sprites and texts stay empty here, as they depend on the monster shown. On the 320 high card
    // the avatar covers 102 to 282 from the bottom and the name about 45 to 95, with health left
    // and damage right beneath.
    card->_avatarImg = W::Image(scene, "_avatarImg", t, Place::Centred({0.5f, 0.6f}, {0, 0}, {180, 180}), "");
    card->_monsterTypeImg = W::Image(scene, "_monsterTypeImg", t, Place::Centred({0, 1}, {40, -40}, {56, 56}), "");
    card->_nameText = W::Label(scene, "_nameText", t, Place::Centred({0.5f, 0.22f}, {0, 0}, {230, 50}), "", 34);
    card->_hpText = W::Label(scene, "_hpText", t, Place::Centred({0.25f, 0.08f}, {0, 0}, {110, 40}), "", 30);
    card->_damageText = W::Label(scene, "_damageText", t, Place::Centred({0.75f, 0.08f}, {0, 0}, {110, 40}), "", 30);
    return go;
  });
}

}  // namespace

mg::GameObject* BuildHud(mg::Scene& scene, mg::Camera* mainCam, mg::Transform* homePose, mg::Transform* battlePose) {
  // NOTICE_POPUP stands for the whole set: when its template is there, the shell's popups count as
  // registered and are not registered again.
  if (!scene.templates().Has(std::string(PopupManager::kTemplateFolder) + "/" +
                             PopupTypeName(PopupType::NOTICE_POPUP)))
    RegisterPopupTemplates(scene);
  RegisterPoolTemplates();

  // Built inactive, so UIManager and PopupManager wake with every field set.
  mg::GameObject* hud = scene.CreateObject("HUD", nullptr, false);
  hud->AddComponent<mg::Canvas>();
  auto* ui = hud->AddComponent<UIManager>();
  ui->mainCam = mainCam;
  // Index 0 is the home view and index 1 the battle view; swapping them would swap the camera
  // poses.
  ui->_campos[0] = homePose;
  ui->_campos[1] = battlePose;
  mg::Transform* h = &hud->transform();

  mg::RectTransform* home = W::Node(scene, "homeLayer", h, Place::Stretch());
  ui->_uiHomeCanvasGroup = home->gameObject->AddComponent<mg::CanvasGroup>();
  BuildHomeLayer(scene, &home->transform(), ui);
  // Must follow BuildHomeLayer, which creates the _spinButton whose press is bound here.
  BuildLuckySpinHud(*ui);

  mg::RectTransform* battle = W::Node(scene, "battleLayer", h, Place::Stretch(), false);
  ui->_uiInGameCanvasGroup = battle->gameObject->AddComponent<mg::CanvasGroup>();
  // Fully transparent at first, so the battle title does not show over the home view.
  ui->_uiInGameCanvasGroup->alpha = 0;
  W::Label(scene, "battleTitle", &battle->transform(), Place::Centred(kTop, {0, -230}, {600, 100}), "BATTLE!", 80);

  BuildTopBar(scene, h, ui);
  // Created after the home and battle layers and before the popup layer, so floating texts draw
  // over the first two and under popups.
  ui->hpPlacement = &W::Node(scene, "hpPlacement", h, Place::Stretch())->transform();
  ui->canvas = &W::Node(scene, "popupLayer", h, Place::Stretch())->transform();

  // The developer panel and its toggle draw above everything, popups included,
  // in a layer of their own that a battle hides (ShowDevPanel).
  mg::Transform* dev = &W::Node(scene, "devLayer", h, Place::Stretch())->transform();
  ui->_devLayer = dev->gameObject;
  BuildDevPanel(scene, dev, ui);
  mg::Button* toggle = IconButton(scene, "devPanelToggle", dev, Place::At(kTopLeft, {15, -15}, {110, 110}), W::kPill,
                                  W::kIconWrench, "", ui, "OnClickShowCanvasHack", [ui] { ui->OnClickShowCanvasHack(); });
  toggle->gameObject->GetComponent<mg::RectTransform>()->pivot = {0, 1};

  // Needs the home layer built, since the hints become its children and hide along with it.
  BuildTutorialHints(scene, &home->transform(), ui);
  ui->popupManager = hud->AddComponent<PopupManager>();
  ui->soundManager = hud->AddComponent<SoundManager>();
  hud->AddComponent<TutorialManager>();
  // Has to stay the last step: activation wakes the managers, which expect the fields and layers
  // set above.
  hud->SetActive(true);
  return hud;
}
