/*
 * Builds the settings popup and the monster collection popup as object trees. Each builder creates
 * the popup, applies its animation, builds the frame and adds widgets to the returned panel,
 * storing pointers to those the popup must reach later. The collection has a scrolling grid of
 * cards with a detail view laid over it, both made up front. Many images and labels start without
 * content; the components they are wired to hold the pointers for filling them.
 */
#include "ui/ShellPopupTemplates.h"

#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "data/ConfigManager.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/GridLayout.h"
#include "platform/ui/RowLayout.h"
#include "platform/ui/ScrollRect.h"
#include "ui/MonsterCardInfo.h"
#include "ui/MonsterCollectionPanel.h"
#include "ui/MonsterDetailInfo.h"
#include "ui/MonsterStatsElement.h"
#include "ui/PopupTemplates.h"
#include "ui/PortraitTurn.h"
#include "ui/SettingPopup.h"
#include "ui/WidgetFactory.h"

namespace {

using W = WidgetFactory;

constexpr mg::Color kInk{0.2f, 0.24f, 0.42f, 1};
constexpr mg::Color kFill{0.36f, 0.85f, 0.45f, 1};

// A slider: a dark track that takes presses, a green fill from the left.
mg::Slider* MakeSlider(mg::Scene& scene, const std::string& name, mg::Transform* parent, const Place& place) {
  // The track is the slider's own object and has to accept presses, hence the final true; the fill
  // above it is only drawn.
  mg::Image* track = W::Image(scene, name, parent, place, W::kPill, mg::Color::White(), true);
  auto* slider = track->gameObject->AddComponent<mg::Slider>();
  Place inner = Place::Stretch();
  // On a stretched place the size is relative to the parent, so -16 leaves a rim of 8 on each
  // side: a 560 by 80 track gets a fill of 544 by 64.
  inner.size = {-16, -16};
  mg::Image* fill = W::Image(scene, name + "_fill", &track->transform(), inner, "pill_light", kFill);
  // Lets the image be drawn in part, which is how the slider shows its value through fillImage.
  fill->filled = true;
  slider->fillImage = fill;
  return slider;
}

mg::Button* TextButton(mg::Scene& scene, const std::string& name, mg::Transform* parent, const Place& place,
                       const char* sprite, const std::string& caption, const void* target, const std::string& op,
                       std::function<void()> onClick) {
  mg::Button* b = W::Button(scene, name, parent, place, sprite, target, op, std::move(onClick));
  W::Label(scene, name + "_caption", &b->transform(), Place::Stretch(), caption, 56);
  return b;
}

}  // namespace

// Only the parts that SettingPopup changes while open are stored in its fields. The two link
// buttons need none, as their callbacks already hold the popup.
mg::GameObject* BuildSettingPopup(mg::Scene& scene, const PopupAnimation& anim) {
  auto* popup = NewPopupObject<SettingPopup>(scene, PopupType::SETTING_POPUP);
  anim.ApplyTo(*popup);
  mg::Transform* panel = BuildPopupFrame(*popup, {900, 1100}, "SETTINGS", true);
  SettingPopup* self = popup;

  W::Label(scene, "musicLabel", panel, Place::Centred({0.5f, 1}, {0, -260}, {700, 70}), "MUSIC", 52);
  popup->_musicIconImage =
      W::Image(scene, "_musicIconImage", panel, Place::Centred({0, 1}, {150, -390}, {140, 140}), SettingPopup::kMusicOn,
               kInk);
  // Shifted 80 to the right to clear the icon: on the 900-wide panel the icon ends at 220 and the
  // track starts at 250.
  popup->_musicSlider = MakeSlider(scene, "_musicSlider", panel, Place::Centred({0.5f, 1}, {80, -390}, {560, 80}));

  TextButton(scene, "rateUsButton", panel, Place::Centred({0.5f, 1}, {0, -620}, {620, 150}), W::kButtonGreen,
             "Rate us", self, "OnClickRateUs", [self] { self->OnClickRateUs(); });
  TextButton(scene, "privacyPolicyButton", panel, Place::Centred({0.5f, 1}, {0, -810}, {620, 150}), "button_blue",
             "Privacy policy", self, "OnClickPrivacyPolicy", [self] { self->OnClickPrivacyPolicy(); });
  popup->_versionText = W::Label(scene, "_versionText", panel, Place::Centred({0.5f, 0}, {0, 80}, {700, 60}), "", 38);
  popup->_versionText->color = {0.75f, 0.78f, 0.9f, 1};
  return popup->gameObject;
}

namespace {

constexpr mg::Vec2 kCardSize{290, 380};
constexpr mg::Color kSoftText{0.85f, 0.88f, 1.0f, 1};

// A card of the collection: rarity background, portrait, type icon, name,
// health and damage, named "card.<index>".
mg::GameObject* MakeCard(mg::Scene& scene, mg::Transform* parent, int index) {
  // One image serves as the card's root, its press area and the background that MonsterCardInfo
  // knows, so a change of background sprite keeps the button intact.
  mg::Image* face = W::Image(scene, "card." + std::to_string(index), parent, Place::At({0.5f, 0.5f}, {}, kCardSize),
                             "button_grey", mg::Color::White(), true);
  mg::GameObject* go = face->gameObject;
  // No handler is attached here; whoever fills the cards has to add one.
  go->AddComponent<mg::Button>();
  auto* card = go->AddComponent<MonsterCardInfo>();
  card->_backgroundImg = face;
  mg::Transform* t = &go->transform();
  W::Image(scene, "portraitBack", t, Place::Centred({0.5f, 0.62f}, {}, {230, 230}), W::kPill, {0, 0, 0, 0.25f});
  card->_avatarImg = W::Image(scene, "_avatarImg", t, Place::Centred({0.5f, 0.62f}, {}, {210, 210}), "");
  card->_monsterTypeImg = W::Image(scene, "_monsterTypeImg", t, Place::Centred({0, 1}, {42, -42}, {64, 64}), "");
  card->_nameText = W::Label(scene, "_nameText", t, Place::Centred({0.5f, 0.24f}, {}, {270, 50}), "", 34);
  W::Image(scene, "hpIcon", t, Place::Centred({0.1f, 0.09f}, {}, {36, 36}), "icon_plus", {0.45f, 1, 0.5f, 1});
  card->_hpText = W::Label(scene, "_hpText", t, Place::Centred({0.3f, 0.09f}, {}, {100, 44}), "", 32);
  W::Image(scene, "damageIcon", t, Place::Centred({0.58f, 0.09f}, {}, {36, 36}), "icon_sword", {1, 0.6f, 0.45f, 1});
  card->_damageText = W::Label(scene, "_damageText", t, Place::Centred({0.78f, 0.09f}, {}, {100, 44}), "", 32);
  return go;
}

mg::Button* ArrowButton(mg::Scene& scene, const std::string& name, mg::Transform* parent, const Place& place,
                        const char* caption, const void* target, const std::string& op,
                        std::function<void()> onClick) {
  mg::Button* b = W::Button(scene, name, parent, place, W::kButtonRound, target, op, std::move(onClick));
  W::Label(scene, name + "_caption", &b->transform(), Place::Stretch(), caption, 72);
  return b;
}

// Builds the single detail view that all cards share. Its position in the panel comes from the
// order of creation, so it has to be built after the list it covers.
MonsterDetailInfo* BuildDetailView(mg::Scene& scene, mg::Transform* panel) {
  mg::RectTransform* root = W::Node(scene, "_monsterDetailInfo", panel, Place::Stretch(), false);
  auto* view = root->gameObject->AddComponent<MonsterDetailInfo>();
  mg::Transform* r = &root->transform();
  // Takes the presses that miss the view's own controls, so the cards under it stay still.
  W::Image(scene, "detailDim", r, Place::Stretch(), "", {0, 0, 0, 0.35f}, true);
  // At 960 by 1440 it leaves 30 at the sides and 60 above and below inside the 1020 by 1560 panel.
  // It takes presses itself, so a tap between its controls doesn't reach the cards.
  view->_container = W::Image(scene, "_container", r, Place::At({0.5f, 0.5f}, {}, {960, 1440}), "panel_dark",
                              mg::Color::White(), true);
  mg::Transform* c = &view->_container->transform();

  view->_rarityImg = W::Image(scene, "_rarityImg", c, Place::Centred({0.5f, 1}, {-70, -90}, {740, 120}), "button_grey");
  view->_typeIconImg = W::Image(scene, "_typeIconImg", c, Place::Centred({0, 1}, {120, -90}, {90, 90}), "");
  view->_nameText = W::Label(scene, "_nameText", c, Place::Centred({0.5f, 1}, {-20, -90}, {560, 90}), "", 60);

  mg::RectTransform* stars = W::Node(scene, "_starContainer", c, Place::Centred({0.5f, 1}, {0, -195}, {880, 56}));
  auto* row = stars->gameObject->AddComponent<mg::RowLayout>();
  row->spacing = 8;
  // Twelve stars of 52 with gaps of 8 take 712 of the 880-wide container. They are made once, so
  // twelve is the highest count the view can show without more being added.
  for (int i = 0; i < 12; ++i)
    W::Image(scene, "star." + std::to_string(i), &stars->transform(), Place::At({0.5f, 0.5f}, {}, {52, 52}), "icon_star",
             {1, 0.84f, 0.25f, 1});
  view->_starContainer = &stars->transform();

  W::Image(scene, "portraitBack", c, Place::Centred({0.5f, 1}, {0, -450}, {400, 400}), W::kPill, {0, 0, 0, 0.3f});
  view->_portraitImg = W::Image(scene, "_portraitImg", c, Place::Centred({0.5f, 1}, {0, -450}, {360, 360}), "");
  view->_portraitImg->gameObject->AddComponent<PortraitTurn>();
  view->_previousButton = ArrowButton(scene, "_previousButton", c, Place::Centred({0, 1}, {120, -450}, {140, 140}),
                                      "<", view, "OnClickPreviousForm", [view] { view->OnClickPreviousForm(); })
                              ->gameObject;
  view->_nextButton = ArrowButton(scene, "_nextButton", c, Place::Centred({1, 1}, {-120, -450}, {140, 140}), ">",
                                  view, "OnClickNextForm", [view] { view->OnClickNextForm(); })
                          ->gameObject;

  for (int i = 0; i < 4; ++i) {
    // Two columns and two rows: i = 0 and 1 lie at x = -220 and 220 with y = -735, and i = 2 and 3
    // at the same x with y = -835. The integer division i / 2 picks the row.
    const float x = i % 2 == 0 ? -220.0f : 220.0f, y = -735.0f - static_cast<float>(i / 2) * 100.0f;
    mg::Image* back = W::Image(scene, "stat." + std::to_string(i), c, Place::Centred({0.5f, 1}, {x, y}, {420, 84}),
                               W::kPill);
    auto* stat = back->gameObject->AddComponent<MonsterStatsElement>();
    mg::Transform* b = &back->transform();
    stat->_statsIcon = W::Image(scene, "_statsIcon", b, Place::Centred({0, 0.5f}, {48, 0}, {52, 52}), "");
    stat->_statsName = W::Label(scene, "_statsName", b, Place::Centred({0, 0.5f}, {175, 0}, {170, 60}), "", 36,
                                mg::TextAlignment::MiddleLeft);
    stat->_statsValue = W::Label(scene, "_statsValue", b, Place::Centred({1, 0.5f}, {-80, 0}, {150, 60}), "", 40,
                                 mg::TextAlignment::MiddleRight);
    stat->_statsName->color = kSoftText;
    // Pushed in reading order, so an index in this list is also a place on the screen.
    view->_monsterStatsElements.push_back(stat);
  }

  view->_iconSkillImg = W::Image(scene, "_iconSkillImg", c, Place::Centred({0, 1}, {130, -1000}, {110, 110}), "icon_star",
                                 {1, 0.84f, 0.25f, 1});
  view->_nameOfSkill = W::Label(scene, "_nameOfSkill", c, Place::Centred({0, 1}, {530, -965}, {640, 60}), "", 44,
                                mg::TextAlignment::MiddleLeft);
  view->_description = W::Label(scene, "_description", c, Place::Centred({0, 1}, {530, -1040}, {640, 90}), "", 30,
                                mg::TextAlignment::MiddleLeft);
  view->_description->color = kSoftText;

  for (int i = 0; i < 3; ++i) {
    const std::string name = "skill." + std::to_string(i);
    SkillElementMonsterDetail e;
    // Three slots at x = -290, 0 and 290; at 270 wide they stand 20 apart.
    const Place place = Place::Centred({0.5f, 1}, {-290.0f + 290.0f * static_cast<float>(i), -1230}, {270, 130});
    // The halo is 18 larger than the button, which leaves a rim of 9 around it. It is created
    // before the button so that only this rim shows. Neighbouring halos still clear each other by
    // 2.
    Place halo = place;
    halo.size = place.size + mg::Vec2{18, 18};
    e.selectObj = W::Image(scene, name + "_selected", c, halo, "pill_light", {1, 0.85f, 0.3f, 1})->gameObject;
    mg::Button* b = W::Button(scene, name, c, place, W::kPill, view, "OnSelectSkill", nullptr);
    mg::Transform* bt = &b->transform();
    e.icon = W::Image(scene, "icon", bt, Place::Centred({0, 0.5f}, {60, 0}, {80, 80}), "icon_star", {1, 0.84f, 0.25f, 1});
    e.skillName = W::Label(scene, name + "_name", bt, Place::Centred({0, 0.5f}, {175, 0}, {170, 80}), "", 30);
    e.lockObj = W::Image(scene, name + "_locked", bt, Place::Stretch(), W::kPill, {0, 0, 0, 0.55f})->gameObject;
    // Each callback keeps its own copy of the number, since the loop variable is gone by the time
    // of a press.
    const int slot = i;
    b->onClick.AddPermanentListener(view, "OnSelectSkill", [view, slot] { view->OnSelectSkillSlot(slot); });
    view->_skillElementMonsterDetails.push_back(e);
  }

  mg::Button* close = W::CloseButton(scene, "_detailCloseButton", c, Place::At({1, 1}, {-20, -20}, {130, 130}), view,
                                     "OnClickClose", [view] { view->OnClickClose(); });
  // With the pivot in the corner, the offset of -20 applies to the button's own top right corner
  // and the whole button stays inside. Around a centre pivot, a 130-wide button would stick out by
  // 45.
  close->gameObject->GetComponent<mg::RectTransform>()->pivot = {1, 1};
  return view;
}

}  // namespace

// Builds the list, the strips that mask it and the detail view, in that order of depth. The
// heights depend on each other: the list covers 100 to 1340 of the 1560-high panel, the bottom
// strip 12 to 100, and the top strip 1340 to 1548. A change to one needs a change to its
// neighbours.
mg::GameObject* BuildCollectionPopup(mg::Scene& scene, const PopupAnimation& anim) {
  auto* popup = NewPopupObject<MonsterCollectionPanel>(scene, PopupType::MONSTER_COLLECTION_POPUP);
  anim.ApplyTo(*popup);
  mg::Transform* panel = BuildPopupFrame(*popup, {1020, 1560}, "MONSTERS", true);

  // The list sits in a dark inset under the title.
  mg::Image* well = W::Image(scene, "listWell", panel, Place::At({0.5f, 0}, {0, 100}, {960, 1240}), "panel_dark",
                             {1, 1, 1, 0.7f});
  // The pivot moves to the bottom edge, so the offset of 100 is the gap below the list and not the
  // height of its centre.
  well->gameObject->GetComponent<mg::RectTransform>()->pivot = {0.5f, 0};
  // Cards overhanging the list are covered by two strips of the panel's own
  // colours, drawn over the list and under the title and close button.
  well->transform().SetAsFirstSibling();
  mg::Image* top = W::Image(scene, "maskTop", panel, Place::At({0.5f, 1}, {0, -12}, {984, 208}), "",
                            {0.995f, 0.997f, 0.999f, 1});
  top->gameObject->GetComponent<mg::RectTransform>()->pivot = {0.5f, 1};
  // Index 1 puts this strip right after the list at 0, and the lower strip then goes to 2;
  // whatever the frame already placed in the panel moves up and stays on top.
  top->transform().SetSiblingIndex(1);
  mg::Image* bottom = W::Image(scene, "maskBottom", panel, Place::At({0.5f, 0}, {0, 12}, {984, 88}), "",
                               {0.935f, 0.95f, 0.977f, 1});
  bottom->gameObject->GetComponent<mg::RectTransform>()->pivot = {0.5f, 0};
  bottom->transform().SetSiblingIndex(2);
  // The viewport takes presses everywhere inside it, cards or not.
  mg::Image* viewport = W::Image(scene, "_scrollView", &well->transform(), Place::Stretch(), "", {0, 0, 0, 0}, true);
  auto* scroll = viewport->gameObject->AddComponent<mg::ScrollRect>();
  mg::RectTransform* content = W::Node(scene, "_contentCards", &viewport->transform(), Place::Stretch());
  // Pinned to the viewport's top edge and as wide as the viewport. With the pivot at the top, a
  // growing height extends downwards and the first row stays in place.
  content->anchorMin = {0, 1};
  content->anchorMax = {1, 1};
  content->pivot = {0.5f, 1};
  content->anchoredPosition = {};
  content->sizeDelta = {0, 0};
  auto* grid = content->gameObject->AddComponent<mg::GridLayout>();
  // Three cards of 290 and two gaps of 16 take 902 of the 960-wide list; a fourth column wouldn't
  // fit.
  grid->columns = 3;
  grid->cellSize = kCardSize;
  grid->spacing = {16, 22};
  grid->padding = {10, 10, 22, 22};
  scroll->content = content;

  // As many cards as the registry has forms: none is ever cut off.
  const size_t forms = ConfigManager::Instance ? ConfigManager::Instance->monsterConfigs.size() : 0;
  for (size_t i = 0; i < forms; ++i) {
    mg::GameObject* card = MakeCard(scene, &content->transform(), static_cast<int>(i));
    // Cards start hidden, so none appears before it has been given a monster.
    card->SetActive(false);
  }
  popup->_contentCards = &content->transform();
  // Comes after the list and the strips so that the view draws over them.
  popup->_monsterDetailInfo = BuildDetailView(scene, panel);
  // The detail view gets the frame's own close button, which lies underneath it, apart from the
  // close button built inside the view. If the frame has none, the step is skipped.
  if (mg::Transform* close = popup->_container->transform().Find("closeButton"))
    popup->_monsterDetailInfo->SetCoveredClose(close->gameObject);
  return popup->gameObject;
}
