/*
 * Builds the merge and sell tutorial popups and the two HUD hints out of widget factory nodes.
 * Each popup builder creates the popup object, applies the shared animation settings, builds the
 * frame and then fills the popup's fields with the parts it will move or show. Later siblings are
 * drawn over earlier ones, so the order of creation is also the order of layers. The hints are
 * built switched off and handed to UIManager, through which TutorialManager switches them on.
 */
#include "ui/TutorialTemplates.h"

#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "ui/HintBob.h"
#include "ui/MergeTutorialPopup.h"
#include "ui/MonsterCollectionPanel.h"
#include "ui/MonsterPortrait.h"
#include "ui/PopupTemplates.h"
#include "ui/SellMonsterPopup.h"
#include "ui/TutorialManager.h"
#include "ui/UIManager.h"
#include "ui/WidgetFactory.h"

namespace {

using W = WidgetFactory;
constexpr mg::Color kSkin{1.0f, 0.86f, 0.72f, 1};
constexpr mg::Color kInk{0.16f, 0.18f, 0.3f, 1};

// A hand pointing down: the fingertip is at the bottom centre of its rectangle.
mg::RectTransform* MakeHand(mg::Scene& scene, const std::string& name, mg::Transform* parent, const Place& place) {
  mg::RectTransform* hand = W::Node(scene, name, parent, place);
  mg::Transform* h = &hand->transform();
  W::Image(scene, "palm", h, Place::Centred({0.5f, 0.68f}, {}, {104, 96}), "pill_light", kSkin);
  W::Image(scene, "thumb", h, Place::Centred({0.12f, 0.6f}, {}, {34, 70}), "pill_light", kSkin);
  // In a hand 170 high the finger's centre lies at 0.28 * 170 = 47.6, so its 100 units reach from
  // about -2 to 98. The tip meets the bottom edge and the upper end runs into the palm, which
  // starts near 68.
  W::Image(scene, "finger", h, Place::Centred({0.5f, 0.28f}, {}, {38, 100}), "pill_light", kSkin);
  W::Image(scene, "cuff", h, Place::Centred({0.5f, 0.94f}, {}, {112, 26}), W::kPill, {0.3f, 0.55f, 0.95f, 1});
  return hand;
}

// Shared by both popups. The centre sits 120 above the panel's lower edge, so the 150-high button
// covers 45 to 195.
mg::Button* ConfirmButton(mg::Scene& scene, mg::Transform* panel, const void* target, std::function<void()> fn) {
  mg::Button* b = W::Button(scene, "confirmButton", panel, Place::Centred({0.5f, 0}, {0, 120}, {440, 150}),
                            W::kButtonGreen, target, "OnClickConfirm", std::move(fn));
  W::Label(scene, "confirmButton_caption", &b->transform(), Place::Stretch(), "GOT IT!", 60);
  return b;
}

// Starts switched off; the popup gets the object in its _particleFx field to show it at the right
// moment.
mg::GameObject* Burst(mg::Scene& scene, mg::Transform* parent, const Place& place) {
  mg::GameObject* fx = W::Image(scene, "_particleFx", parent, place, "glow", {1, 0.9f, 0.4f, 0.9f})->gameObject;
  fx->SetActive(false);
  return fx;
}

mg::RectTransform* Picture(mg::Scene& scene, const std::string& name, mg::Transform* parent, const Place& place,
                           int form) {
  mg::Image* image = W::Image(scene, name, parent, place, "");
  MonsterPortrait::Apply(image, form, false);
  // Returns the rectangle rather than the image, because the popups' monster fields hold
  // rectangles to move.
  return image->gameObject->GetComponent<mg::RectTransform>();
}

}  // namespace

mg::GameObject* BuildMergeTutorialPopup(mg::Scene& scene, const PopupAnimation& anim) {
  auto* popup = NewPopupObject<MergeTutorialPopup>(scene, PopupType::MERGE_TUT_POPUP);
  anim.ApplyTo(*popup);
  mg::Transform* panel = BuildPopupFrame(*popup, {900, 1000}, "MERGE!", false);
  W::Label(scene, "hint", panel, Place::Centred({0.5f, 1}, {0, -250}, {780, 110}),
           "Drag a monster onto its twin to make a stronger one.", 40);
  // With centres at -200 and 200 and a width of 240, the two places cover -320..-80 and 80..320,
  // which leaves a gap of 160 between them for the drag to cross.
  const Place left = Place::Centred({0.5f, 0.5f}, {-200, 10}, {240, 240});
  const Place right = Place::Centred({0.5f, 0.5f}, {200, 10}, {240, 240});
  // An empty node at the first monster's place. It keeps the starting position readable after the
  // picture itself has been moved.
  popup->_pos01 = W::Node(scene, "_pos01", panel, left);
  W::Image(scene, "slot01", panel, left, W::kPill, {0, 0, 0, 0.2f});
  W::Image(scene, "slot02", panel, right, W::kPill, {0, 0, 0, 0.2f});
  // Created before the pictures so that it glows behind them; at 380 wide it stands out 70 on each
  // side of the 240-wide slot.
  popup->_particleFx = Burst(scene, panel, Place::Centred({0.5f, 0.5f}, {200, 10}, {380, 380}));
  // The merged form shares the right-hand place with _monster02 and lies beneath it. _monster01
  // comes last, so it passes over both when it is moved to the right.
  popup->_monsterMerged = Picture(scene, "_monsterMerged", panel, right, 1);
  popup->_monster02 = Picture(scene, "_monster02", panel, right, 0);
  popup->_monster01 = Picture(scene, "_monster01", panel, left, 0);
  // The hand rides on the first monster, its fingertip on the picture's middle.
  popup->_handTut = MakeHand(scene, "_handTut", &popup->_monster01->transform(),
                             Place::Centred({0.5f, 0.5f}, {30, 70}, {130, 170}));
  MergeTutorialPopup* self = popup;
  // The callback holds a plain pointer to the popup, which works because the button is part of
  // that popup's own panel.
  ConfirmButton(scene, panel, self, [self] { self->OnClickConfirm(); });
  return popup->gameObject;
}

mg::GameObject* BuildSellTutorialPopup(mg::Scene& scene, const PopupAnimation& anim) {
  auto* popup = NewPopupObject<SellMonsterPopup>(scene, PopupType::SELL_TUT_POPUP);
  anim.ApplyTo(*popup);
  mg::Transform* panel = BuildPopupFrame(*popup, {900, 1000}, "SELL", true);
  W::Label(scene, "hint", panel, Place::Centred({0.5f, 1}, {0, -250}, {780, 110}),
           "Drag a monster to the coin spot to sell it.", 40);
  const Place left = Place::Centred({0.5f, 0.5f}, {-200, 10}, {240, 240});
  const Place right = Place::Centred({0.5f, 0.5f}, {200, 10}, {240, 240});
  popup->_pos01 = W::Node(scene, "_pos01", panel, left);
  // The sell popup has no second monster to mark the target, so the right-hand place needs a node
  // of its own.
  popup->_pos02 = W::Node(scene, "_pos02", panel, right);
  W::Image(scene, "sellSpot", panel, right, W::kPill, {1, 0.84f, 0.2f, 0.35f});
  popup->_particleFx = Burst(scene, panel, Place::Centred({0.5f, 0.5f}, {200, 10}, {380, 380}));
  mg::Image* coins = W::Image(scene, "_coinCanvas", panel, Place::Centred({0.5f, 0.5f}, {}, {260, 90}), W::kPill);
  // The group covers the pill, the coin and the text, so one alpha value fades all three together.
  popup->_coinCanvas = coins->gameObject->AddComponent<mg::CanvasGroup>();
  popup->_coinCanvas->blocksRaycasts = false;
  W::Image(scene, "coin", &coins->transform(), Place::Centred({0, 0.5f}, {50, 0}, {64, 64}), W::kIconCoin);
  // The amount is fixed text for the demonstration; no price is looked up and no coins are paid
  // here.
  W::Label(scene, "coinText", &coins->transform(), Place::Centred({0.6f, 0.5f}, {}, {160, 70}), "+100", 48);
  popup->_monster01 = Picture(scene, "_monster01", panel, left, 0);
  // As a child of the monster the hand moves along with it. Centred 70 up with a height of 170,
  // its lower edge lies 15 below the picture's middle.
  popup->_handTut = MakeHand(scene, "_handTut", &popup->_monster01->transform(),
                             Place::Centred({0.5f, 0.5f}, {30, 70}, {130, 170}));
  SellMonsterPopup* self = popup;
  ConfirmButton(scene, panel, self, [self] { self->OnClickConfirm(); });
  return popup->gameObject;
}

void BuildTutorialHints(mg::Scene& scene, mg::Transform* homeLayer, UIManager* ui) {
  // By the collection button (top left, centre (140, -310)): a speech bubble to its right.
  mg::RectTransform* tip = W::Node(scene, "tooltipMonsterInfo", homeLayer,
                                   Place::Centred({0, 1}, {470, -310}, {420, 150}));
  mg::Transform* t = &tip->transform();
  // The bubble's node is 420 wide around x 470, so its left edge is at 260. The dots land at 218
  // and 246 and grow from 22 to 34, leading from the button to the bubble.
  W::Image(scene, "dot1", t, Place::Centred({0, 0.5f}, {-42, -18}, {22, 22}), "pill_light");
  W::Image(scene, "dot2", t, Place::Centred({0, 0.5f}, {-14, -6}, {34, 34}), "pill_light");
  W::Image(scene, "bubble", t, Place::Centred({0.5f, 0.5f}, {}, {400, 130}), "pill_light");
  mg::Text* say = W::Label(scene, "tooltipMonsterInfo_text", t, Place::Centred({0.5f, 0.5f}, {}, {360, 110}),
                           "See your monsters!", 40);
  say->color = kInk;
  // Built off. ShowHeroInfoButtonTutorial switches it on through the pointer stored in the next
  // line, and opening the collection switches it off.
  tip->gameObject->SetActive(false);
  ui->tooltipMonsterInfo = tip->gameObject;

  // Over the ranged buy button (bottom left, centre (190, 140)): a bobbing hand and its words.
  mg::RectTransform* buy = W::Node(scene, "buyHeroTut", homeLayer, Place::Centred({0, 0}, {190, 500}, {320, 300}));
  mg::Transform* b = &buy->transform();
  // HintBob gets a node that holds just the hand, so the label, a sibling of that node, keeps
  // still.
  mg::RectTransform* bob = W::Node(scene, "bob", b, Place::Stretch());
  bob->gameObject->AddComponent<HintBob>();
  // Half the hand's height is 85, so the fingertip rests on the node's lower edge. That edge is at
  // 500 - 150 = 350, above the button centred at 140.
  MakeHand(scene, "hand", &bob->transform(), Place::Centred({0.5f, 0}, {20, 85}, {130, 170}));
  W::Image(scene, "label", b, Place::Centred({0.5f, 1}, {0, -10}, {310, 90}), W::kPill);
  W::Label(scene, "buyHeroTut_text", b, Place::Centred({0.5f, 1}, {0, -10}, {290, 80}), "Tap to buy!", 44);
  // A hint only: presses go through to the button under it.
  buy->gameObject->AddComponent<mg::CanvasGroup>()->blocksRaycasts = false;
  tip->gameObject->AddComponent<mg::CanvasGroup>()->blocksRaycasts = false;
  buy->gameObject->SetActive(false);
  ui->buyHeroTut = buy->gameObject;

  // The developer panel's way to the sell tutorial: under its last button.
  if (mg::GameObject* panel = ui->_testCanvasGroup) {
    // Makes room for a button of 150 and 20 to spare. The size is added to, not set, so this
    // function must run once per panel.
    if (auto* rect = panel->GetComponent<mg::RectTransform>()) rect->sizeDelta.y += 170;
    mg::Button* sell = W::Button(scene, "devSellTutorial", &panel->transform(), Place::At({0.5f, 1}, {0, -980}, {500, 150}),
                                 W::kButtonGreen, ui, "ShowSellTutorial", [] {
                                   // The manager is looked up at the press instead of being
                                   // captured, so building the button does not depend on it
                                   // existing yet.
                                   if (TutorialManager::Instance) TutorialManager::Instance->ShowSellTutorial();
                                 });
    // With the pivot on the top edge the button hangs down from -980 to -1130 instead of being
    // centred on -980.
    sell->gameObject->GetComponent<mg::RectTransform>()->pivot = {0.5f, 1};
    W::Label(scene, "devSellTutorial_caption", &sell->transform(), Place::Stretch(), "SELL TUTORIAL", 46);
  }
}
