/*
 * Builds the result, reward and chest popups in code and registers a builder for each with the
 * scene's templates. RegisterRewardPopupTemplates() reads the animation settings and wheel data
 * once, falls back to built-in values where a file fails, and hands copies to the builders. A
 * builder creates the popup object, applies its animation, builds the frame, then fills the panel
 * and stores pointers to the parts in the popup's fields. Order of creation matters throughout,
 * since later siblings draw over earlier ones. ResultWheelData checks the wheel's table and turns
 * it into drawable segments.
 */
#include "ui/RewardPopupTemplates.h"

#include "data/RecordReader.h"
#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "ui/GameResultPopup.h"
#include "ui/MonsterCardInfo.h"
#include "ui/OpenChestPanel.h"
#include "ui/PopupManager.h"
#include "ui/PopupTemplates.h"
#include "ui/RewardElementUI.h"
#include "ui/RewardPopup.h"
#include "ui/WheelLook.h"
#include "ui/WidgetFactory.h"

namespace {

using W = WidgetFactory;
using mg::Color;
using mg::Vec2;

// Four cards of 200 with three gaps of 20 take 860 of the 900-wide row. A fifth would need 1080,
// more than the 1000-wide panels that hold the row.
constexpr int kCardSlots = 4;
constexpr Vec2 kCardSize{200, 260};
constexpr float kCardGap = 20;
constexpr float kWheelSize = 640;
constexpr Color kGold{1.0f, 0.84f, 0.2f};
constexpr Color kCoinCard{0.2f, 0.42f, 0.85f};
constexpr Color kSpecialCard{0.55f, 0.25f, 0.85f};

// Unpacks 0xRRGGBB into channels from 0 to 1; alpha comes separately. For 0xFF8C8C red is 255/255
// = 1 and green and blue are 140/255, about 0.55.
Color Hex(uint32_t rgb, float a = 1) {
  return {static_cast<float>((rgb >> 16) & 0xFF) / 255.0f, static_cast<float>((rgb >> 8) & 0xFF) / 255.0f,
          static_cast<float>(rgb & 0xFF) / 255.0f, a};
}

// Segment faces, clockwise; the biggest multiplier is drawn in gold instead.
const uint32_t kSegmentColours[] = {0xFF6B7E, 0x5BC0EB, 0xFFA94D, 0x9B7BFF, 0x4CD4A0, 0xFF7AC6, 0x5B8CFF, 0x36C9C6};

// Loads one popup's animation settings, or builds a fallback from the given type and show time. A
// failure is logged but doesn't stop the registration, so a popup with a broken file still gets
// its template.
PopupAnimation Anim(mg::Scene& scene, PopupType type, BasePopup::AnimationType fallbackType, float show,
                    std::string& firstError) {
  std::string error;
  if (auto loaded = PopupAnimation::Load(scene.services().assetsDir, type, &error)) return *loaded;
  mg::Log::Error(error);
  // Keeps only the earliest error across the calls that share this string; later ones reach the
  // log alone.
  if (firstError.empty()) firstError = error;
  // Only the type and show time are set here; the other fields keep the defaults of
  // PopupAnimation.
  PopupAnimation a;
  a.animationType = fallbackType;
  a.showTime = show;
  return a;
}

// The four card slots in one centred row; each a RewardElementUI.
mg::Transform* BuildCardRow(mg::Scene& scene, mg::Transform* panel, float y) {
  // Anchored to the panel's top centre, so y is negative going down and the caller picks the
  // height.
  mg::RectTransform* row = W::Node(scene, "_rewardContainer", panel, Place::Centred({0.5f, 1}, {0, y}, {900, 280}));
  const float step = kCardSize.x + kCardGap;
  for (int i = 0; i < kCardSlots; ++i) {
    // Centres the row on 0 whatever the slot count. With four slots and a step of 220 the factors
    // -1.5, -0.5, 0.5 and 1.5 give x = -330, -110, 110 and 330.
    const float x = (static_cast<float>(i) - 0.5f * (kCardSlots - 1)) * step;
    mg::RectTransform* slot = W::Node(scene, "card." + std::to_string(i), &row->transform(),
                                      Place::Centred({0.5f, 0.5f}, {x, 0}, kCardSize));
    auto* card = slot->gameObject->AddComponent<RewardElementUI>();
    mg::Transform* t = &slot->transform();
    // Created first so that it lies behind the rest of the card. At 1.35 times the card it is 270
    // by 351 and reaches 35 past each side, across the 20 gap and a little into the neighbouring
    // slot.
    card->_fxBack = W::Image(scene, "_fxBack", t, Place::Centred({0.5f, 0.5f}, {0, 0}, kCardSize * 1.35f), "glow",
                             Hex(0xC77DFF, 0.9f))->gameObject;
    // Both backgrounds fill the whole card, with the special one above. They are alternatives, so
    // code that switches a card to normal has to turn the special one off.
    card->_normalBg = W::Image(scene, "_normalBg", t, Place::Stretch(), W::kPanel, kCoinCard)->gameObject;
    card->_specialBg = W::Image(scene, "_specialBg", t, Place::Stretch(), W::kPanel, kSpecialCard)->gameObject;
    card->_glowFrame = W::Image(scene, "_glowFrame", t, Place::Centred({0.5f, 0.5f}, {0, 0}, kCardSize * 1.08f), "glow",
                                Hex(0xFFE27A, 0.7f))->gameObject;
    // The coin image and the kind icon share one centre, so they too are alternatives for the same
    // spot.
    card->_iconImg = W::Image(scene, "_iconImg", t, Place::Centred({0.5f, 0.6f}, {0, 0}, {130, 130}), W::kIconCoin);
    card->_kindIcon = W::Image(scene, "_kindIcon", t, Place::Centred({0.5f, 0.6f}, {0, 0}, {96, 96}), W::kIconRange);
    card->_fxFront = W::Image(scene, "_fxFront", t, Place::Centred({0.8f, 0.85f}, {0, 0}, {54, 54}), "icon_star",
                              Hex(0xFFF3B0))->gameObject;
    // Its path is "<KIND>/_amountText.i".
    card->_amountText = W::Label(scene, "_amountText." + std::to_string(i), t,
                                 Place::Centred({0.5f, 0.16f}, {0, 0}, {190, 70}), "0", 54);
    // The box is 190 wide at font size 54; a long amount gets smaller letters instead of running
    // over the card's edges.
    card->_amountText->shrinkToFit = true;
  }
  // The row's transform is returned, not the cards: a popup reaches them as the row's children, in
  // slot order from left to right.
  return &row->transform();
}

// Adds a caption, and an icon if one is given, to a plain button. Their object names derive from
// the button's name, so a button's parts can be told apart by name.
mg::Button* TextButton(mg::Scene& scene, const std::string& name, mg::Transform* parent, const Place& place,
                       const char* face, const std::string& caption, const void* target, const std::string& op,
                       std::function<void()> onClick, const char* icon = nullptr) {
  mg::Button* b = W::Button(scene, name, parent, place, face, target, op, std::move(onClick));
  mg::Transform* t = &b->transform();
  // With an icon the caption moves 40 to the right and gives up 150 of its width. On a 400-wide
  // button the icon covers 30 to 120 from the left and the caption box is 250 wide. Without one
  // the caption has the whole face and a larger font.
  if (icon) {
    W::Image(scene, name + "_icon", t, Place::Centred({0, 0.5f}, {75, 0}, {90, 90}), icon);
    W::Label(scene, name + "_caption", t, Place::Centred({0.5f, 0.5f}, {40, 0}, {place.size.x - 150, place.size.y}),
             caption, 60);
  } else {
    W::Label(scene, name + "_caption", t, Place::Stretch(), caption, 64);
  }
  return b;
}

// The result wheel: below the reward cards, smaller than the daily one.
constexpr WheelLook kResultWheelLook{.size = kWheelSize,
                                     .centreY = -890,
                                     .rimInset = 14,
                                     .shadowPad = 20,
                                     .discInset = 56,
                                     .segmentRadius = 200,
                                     .glowSize = 190,
                                     .bulbSize = 20,
                                     .faceSize = 150,
                                     .iconY = 0.68f,
                                     .iconSize = 50,
                                     .labelY = 0.36f,
                                     .labelWidth = 140,
                                     .labelFont = 52,
                                     .hubStarSize = 90,
                                     .pointerY = 10,
                                     .pointerSize = 70};

// Confetti: small flecks over the top of the panel that drift down once shown.
mg::GameObject* BuildConfetti(mg::Scene& scene, mg::Transform* parent) {
  // Fills the popup, not the panel, so that flecks can lie outside the panel's edges. All of them
  // hang under this one object, which lets the whole effect be switched with a single call.
  mg::RectTransform* fx = W::Node(scene, "_winFx", parent, Place::Stretch());
  const uint32_t colours[] = {0xFF5E7E, 0xFFD23F, 0x3BCEAC, 0x5B8CFF, 0xC77DFF};
  for (int i = 0; i < 28; ++i) {
    // A fixed scatter with no random numbers, so each build looks the same. The multiplier spreads
    // neighbours apart: i = 0, 1, 2 give x = -500, -363, -226, and i = 8 wraps round to -404.
    // Heights run from 880 down to just above 460 in the same way.
    const float x = static_cast<float>((i * 137) % 1000) - 500.0f;
    const float y = 880.0f - static_cast<float>((i * 71) % 420);
    // Three widths in turn, 18, 24 and 30, each fleck 1.6 times as tall as wide.
    const float w = 18.0f + static_cast<float>(i % 3) * 6.0f;
    W::Image(scene, "fleck", &fx->transform(), Place::Centred({0.5f, 0.5f}, {x, y}, {w, w * 1.6f}), "",
             Hex(colours[i % 5]));
  }
  return fx->gameObject;
}

// Builds the win and defeat screen as one object with the parts for both outcomes. Nothing here
// picks an outcome: the popup gets pointers to the titles, confetti, wheel and buttons and works
// with those.
mg::GameObject* BuildGameResult(mg::Scene& scene, const PopupAnimation& anim, const ResultWheelData& wheel) {
  auto* popup = NewPopupObject<GameResultPopup>(scene, PopupType::GAME_RESULT_POPUP);
  anim.ApplyTo(*popup);
  mg::Transform* panel = BuildPopupFrame(*popup, {1000, popup->panelHeightPlain}, "", false);
  popup->_winFx = BuildConfetti(scene, &popup->transform());
  popup->_winFx->transform().SetSiblingIndex(1);  // over the dim, under the panel
  GameResultPopup* self = popup;
  // Both titles use this one place, so showing them together would print one over the other. Their
  // indices in _titles are fixed: 0 is victory, 1 is defeat.
  const Place title = Place::Centred({0.5f, 1}, {0, -110}, {900, 140});
  popup->_titles[0] = W::Label(scene, "_titles.0", panel, title, "VICTORY!", 104)->gameObject;
  popup->_titles[1] = W::Label(scene, "_titles.1", panel, title, "DEFEAT", 104)->gameObject;
  popup->_titles[0]->GetComponent<mg::Text>()->color = kGold;
  popup->_titles[1]->GetComponent<mg::Text>()->color = Hex(0xFF8C8C);
  // Built before the cards so that its glow lies behind them. It shares their centre at y = -380;
  // if one moves, the other has to follow.
  popup->_rewardDecoration = W::Image(scene, "_rewardDecoration", panel,
                                      Place::Centred({0.5f, 1}, {0, -380}, {980, 420}), "glow", Hex(0xFFD45C, 0.55f))
                                 ->gameObject;
  popup->_rewardContainer = BuildCardRow(scene, panel, -380);
  // The table becomes segments here, at build time, so each popup built gets its own wheel from
  // the same copied data.
  popup->_luckyWheel = BuildPrizeWheel(scene, panel, kResultWheelLook, wheel.ToSegments());
  // The callback holds a raw pointer to the popup. That works because the button belongs to the
  // popup's own object tree and isn't meant to outlive it.
  popup->_spinButton = TextButton(scene, "_spinButton", panel, Place::Centred({0.5f, 0}, {-230, 120}, {400, 170}),
                                  W::kButtonPurple, "SPIN", self, "OnClickSpinVideo",
                                  [self] { self->OnClickSpinVideo(); }, W::kIconVideo)
                           ->gameObject;
  popup->_claimButton = TextButton(scene, "_claimButton", panel, Place::Centred({0.5f, 0}, {0, 120}, {400, 170}),
                                   W::kButtonGreen, "CLAIM", self, "OnClickClaim", [self] { self->OnClickClaim(); })
                            ->gameObject;
  return popup->gameObject;
}

// Follows the same steps as BuildGameResult() but with a fixed panel height and neither wheel nor
// confetti. The glow and the card row again share one y, here -400.
mg::GameObject* BuildRewardPopup(mg::Scene& scene, const PopupAnimation& anim) {
  auto* popup = NewPopupObject<RewardPopup>(scene, PopupType::REWARD_POPUP);
  anim.ApplyTo(*popup);
  mg::Transform* panel = BuildPopupFrame(*popup, {1000, 860}, "", false);
  RewardPopup* self = popup;
  mg::Text* title = W::Label(scene, "_title", panel, Place::Centred({0.5f, 1}, {0, -110}, {900, 140}), "REWARDS", 100);
  title->color = kGold;
  popup->_title = title->gameObject;
  popup->_rewardDecoration = W::Image(scene, "_rewardDecoration", panel,
                                      Place::Centred({0.5f, 1}, {0, -400}, {980, 420}), "glow", Hex(0xFFD45C, 0.55f))
                                 ->gameObject;
  popup->_rewardContainer = BuildCardRow(scene, panel, -400);
  popup->_claimButton = TextButton(scene, "_claimButton", panel, Place::Centred({0.5f, 0}, {0, 120}, {400, 170}),
                                   W::kButtonGreen, "CLAIM", self, "OnClickClaim", [self] { self->OnClickClaim(); })
                            ->gameObject;
  popup->_claimVideoButton =
      TextButton(scene, "_claimVideoButton", panel, Place::Centred({0.5f, 0}, {220, 120}, {400, 170}),
                 W::kButtonPurple, "CLAIM x2", self, "OnClickClaimByVideo", [self] { self->OnClickClaimByVideo(); },
                 W::kIconVideo)
          ->gameObject;
  return popup->gameObject;
}

// A gift card with a group at alpha 0: revealed by the light.
mg::RectTransform* GiftCard(mg::Scene& scene, mg::Transform* parent, const std::string& name, Color face) {
  // Placed at the parent's centre for now; a row of these cards still has to be spread out after
  // they are created.
  mg::RectTransform* card = W::Node(scene, name, parent, Place::Centred({0.5f, 0.5f}, {0, 0}, {180, 240}));
  // The group's alpha covers the card with its children, so icon and text added later by the
  // callers stay hidden along with the face.
  card->gameObject->AddComponent<mg::CanvasGroup>()->alpha = 0;
  card->gameObject->AddComponent<mg::Image>()->sprite = W::kPanel;
  card->gameObject->GetComponent<mg::Image>()->color = face;
  return card;
}

// Builds the chest screen with the closed and open chest on the same spot. The gift cards are not
// made here: the popup gets two functions that create one card each on request.
mg::GameObject* BuildOpenChest(mg::Scene& scene, const PopupAnimation& anim) {
  auto* popup = NewPopupObject<OpenChestPanel>(scene, PopupType::OPENCHEST_POPUP);
  anim.ApplyTo(*popup);
  mg::Transform* panel = BuildPopupFrame(*popup, {1040, 1280}, "", false);
  OpenChestPanel* self = popup;
  W::Label(scene, "title", panel, Place::Centred({0.5f, 1}, {0, -100}, {900, 130}), "CHEST", 96)->color = kGold;
  W::Image(scene, "chestGlow", panel, Place::Centred({0.5f, 0.5f}, {0, 250}, {520, 520}), "glow", Hex(0xFFD45C, 0.5f));
  popup->_chestClose =
      W::Image(scene, "_chestClose", panel, Place::Centred({0.5f, 0.5f}, {0, 250}, {320, 320}), "icon_chest")->gameObject;
  // Same sprite and centre as the closed chest, but 340 instead of 320 and tinted pale yellow, so
  // the swap reads as the chest lighting up.
  mg::Image* open = W::Image(scene, "_chestOpen", panel, Place::Centred({0.5f, 0.5f}, {0, 250}, {340, 340}), "icon_chest",
                             Hex(0xFFF0B8));
  // A child of the open chest, so it appears and disappears with it and needs no field of its own.
  W::Image(scene, "sparkle", &open->transform(), Place::Centred({0.5f, 0.95f}, {0, 0}, {200, 200}), "glow",
           Hex(0xFFFFFF, 0.9f));
  popup->_chestOpen = open->gameObject;
  popup->_horizontalContainer = W::Node(scene, "_horizontalContainer", panel, Place::Centred({0.5f, 0.5f}, {0, -200}, {1000, 260}));
  // The light and the burst draw over the chest and the cards.
  mg::Image* light = W::Image(scene, "light", panel, Place::Centred({0.5f, 0.5f}, {0, 250}, {2, 2}), "glow",
                              Hex(0xFFF6C8));
  // The light starts as a 2 by 2 dot at the chest's centre; the popup keeps its rect so that it
  // can be resized or moved.
  popup->_light = light->gameObject->GetComponent<mg::RectTransform>();
  popup->_fxOpenChest = W::Image(scene, "_fxOpenChest", panel, Place::Centred({0.5f, 0.5f}, {0, 250}, {20, 20}), "glow",
                                 Hex(0xFFFBEA))->gameObject;
  // Captures nothing and takes the scene from the parent, so it stays callable long after this
  // builder has returned. The index only goes into the object names, which should differ within
  // one row.
  popup->_commonReward = [](mg::Transform* parent, int index) {
    mg::Scene& s = parent->gameObject->scene();
    mg::RectTransform* card = GiftCard(s, parent, "giftCard." + std::to_string(index), kCoinCard);
    W::Image(s, "icon", &card->transform(), Place::Centred({0.5f, 0.6f}, {0, 0}, {120, 120}), W::kIconCoin);
    W::Label(s, "gift." + std::to_string(index), &card->transform(), Place::Centred({0.5f, 0.17f}, {0, 0}, {170, 60}),
             "", 46);
    return card->gameObject;
  };
  // The counterpart for monsters: a purple card with a MonsterCardInfo whose avatar, type and name
  // fields are wired to the new parts. The name label is called "gift.<index>" like the amount
  // label of a common card, so a lookup by name works for both kinds.
  popup->_monsterReward = [](mg::Transform* parent, int index) {
    mg::Scene& s = parent->gameObject->scene();
    mg::RectTransform* card = GiftCard(s, parent, "giftCard." + std::to_string(index), kSpecialCard);
    auto* info = card->gameObject->AddComponent<MonsterCardInfo>();
    mg::Transform* t = &card->transform();
    W::Image(s, "glow", t, Place::Centred({0.5f, 0.6f}, {0, 0}, {170, 170}), "glow", Hex(0xFFE27A, 0.6f));
    info->_avatarImg = W::Image(s, "_avatarImg", t, Place::Centred({0.5f, 0.6f}, {0, 0}, {130, 130}), "");
    info->_monsterTypeImg = W::Image(s, "_monsterTypeImg", t, Place::Centred({0, 1}, {32, -32}, {44, 44}), "");
    W::Image(s, "kindIcon", t, Place::Centred({0.5f, 0.6f}, {0, 0}, {90, 90}), W::kIconRange);
    info->_nameText = W::Label(s, "gift." + std::to_string(index), t, Place::Centred({0.5f, 0.17f}, {0, 0}, {170, 60}),
                               "", 34);
    return card->gameObject;
  };
  popup->_claimButton = TextButton(scene, "_claimButton", panel, Place::Centred({0.5f, 0}, {0, 120}, {400, 170}),
                                   W::kButtonGreen, "CLAIM", self, "OnClickClaim", [self] { self->OnClickClaim(); })
                            ->gameObject;
  return popup->gameObject;
}

}  // namespace

ResultWheelData ResultWheelData::Default() {
  ResultWheelData d;
  // The weights add up to 100, so each reads as a percentage: x2 has 60 across three segments, x3
  // has 24, x4 has 8, x5 has 5 and x10 has 3. Equal multipliers are kept apart so they don't sit
  // side by side.
  d.segments = {{2, 20}, {3, 12}, {2, 20}, {4, 8}, {2, 20}, {3, 12}, {5, 5}, {10, 3}};
  return d;
}

// Checks the file step by step and gives up at the first broken rule, so a caller gets a complete
// table or nothing, never part of one. `error` may be null and is left alone on success.
std::optional<ResultWheelData> ResultWheelData::Load(const std::string& assetsDir, std::string* error) {
  mg::Resources res(assetsDir);
  // The wheel sits in the file that PopupAnimation names for the result popup, so both kinds of
  // settings are kept together.
  const std::string file = PopupAnimation::FileOf(PopupType::GAME_RESULT_POPUP);
  // Builds the one-line message and the empty result together, which lets each rule below be a
  // single return. For a zero id in the third entry the field reads "wheel.segments[2].id".
  auto fail = [&](const std::string& field, const std::string& why) -> std::optional<ResultWheelData> {
    if (error) *error = res.DisplayName(file) + ": field \"" + field + "\": " + why;
    return std::nullopt;
  };
  std::string why;
  auto text = res.ReadText(file, &why);
  if (!text) {
    if (error) *error = why;
    return std::nullopt;
  }
  auto json = mg::ParseJson(*text, &why);
  if (!json || !json->is_object()) {
    if (error) *error = res.DisplayName(file) + ": not a valid JSON object";
    return std::nullopt;
  }
  // The order of the tests matters: each member is looked up only after contains() has confirmed
  // it, and its type is checked before anything inside it is touched.
  if (!json->contains("wheel") || !(*json)["wheel"].is_object() || !(*json)["wheel"].contains("segments") ||
      !(*json)["wheel"]["segments"].is_array())
    return fail("wheel.segments", "missing (a list of {\"id\", \"weight\"})");
  const mg::Json& list = (*json)["wheel"]["segments"];
  ResultWheelData d;
  int64_t total = 0;
  for (size_t i = 0; i < list.size(); ++i) {
    const std::string at = "wheel.segments[" + std::to_string(i) + "]";
    const mg::Json& s = list[i];
    if (!s.is_object() || !s.contains("id") || !s.contains("weight") || !s["id"].is_number_integer() ||
        !s["weight"].is_number_integer())
      return fail(at, "needs integer \"id\" and \"weight\"");
    // Read as 64-bit so that the range tests see the real number. 2147483648 is refused here; cast
    // to 32 bits first, it would no longer be recognisable as too large.
    const int64_t id = s["id"].get<int64_t>(), weight = s["weight"].get<int64_t>();
    if (id < 1 || id > INT32_MAX) return fail(at + ".id", "must be from 1 to 2147483647");
    if (weight < 0 || weight > INT32_MAX) return fail(at + ".weight", "must be from 0 to 2147483647");
    // The sum is 64-bit as well, because two weights near the limit already exceed 32 bits.
    total += weight;
    d.segments.push_back({static_cast<int32_t>(id), static_cast<int32_t>(weight)});
  }
  // The message has the number written out, so a change of kMinSegments needs a change of this
  // text too.
  if (d.segments.size() < static_cast<size_t>(mg::PrizeWheel::kMinSegments))
    return fail("wheel.segments", "a wheel needs at least 3 segments");
  // Single weights may be 0, but not all of them: with a total of 0 there would be nothing to draw
  // a prize from.
  if (total <= 0) return fail("wheel.segments", "the weights add up to 0");
  return d;
}

// Finds the largest id first, then converts the segments in their given order, which is also their
// order on the wheel.
std::vector<mg::PrizeWheelSegment> ResultWheelData::ToSegments() const {
  int32_t biggest = 0;
  for (const Segment& s : segments) biggest = std::max(biggest, s.id);
  std::vector<mg::PrizeWheelSegment> out;
  for (size_t i = 0; i < segments.size(); ++i) {
    mg::PrizeWheelSegment s;
    s.id = segments[i].id;
    s.weight = segments[i].weight;
    s.label = "x" + std::to_string(s.id);
    s.icon = W::kIconCoin;
    // Gold goes to each segment that ties for the largest id, not just one. The others take a
    // colour by position, and a ninth segment starts again at the first colour. In the default
    // table only the last segment, x10, is gold.
    s.color = s.id == biggest ? kGold : Hex(kSegmentColours[i % std::size(kSegmentColours)]);
    out.push_back(s);
  }
  return out;
}

// All files are read here, once. Templates are registered even after errors, so a false result
// means that fallback values are in use, not that a popup is unavailable.
bool RegisterRewardPopupTemplates(mg::Scene& scene, std::string* error) {
  std::string firstError;
  using Anim = BasePopup::AnimationType;
  // The local alias hides the helper function of the same name, so these calls need the leading
  // `::`.
  const PopupAnimation result = ::Anim(scene, PopupType::GAME_RESULT_POPUP, Anim::SCALE, 0.3f, firstError);
  const PopupAnimation reward = ::Anim(scene, PopupType::REWARD_POPUP, Anim::SCALE, 0.3f, firstError);
  const PopupAnimation chest = ::Anim(scene, PopupType::OPENCHEST_POPUP, Anim::FADE, 0.25f, firstError);
  std::string why;
  // The wheel is checked apart from the animation: one can fall back to its defaults while the
  // other still comes from the file.
  std::optional<ResultWheelData> loaded = ResultWheelData::Load(scene.services().assetsDir, &why);
  if (!loaded) {
    mg::Log::Error(why + "; the built-in wheel is used");
    if (firstError.empty()) firstError = why;
  }
  const ResultWheelData wheel = loaded ? *loaded : ResultWheelData::Default();

  mg::Templates& templates = scene.templates();
  // The key is the popup manager's template folder plus the type name; a different spelling would
  // leave the template where a lookup by that path can't find it.
  const std::string folder = std::string(PopupManager::kTemplateFolder) + "/";
  // The settings are captured by value because the builder runs later, when the locals of this
  // function are gone.
  templates.Register(folder + PopupTypeName(PopupType::GAME_RESULT_POPUP),
                     [result, wheel](mg::Scene& s) { return BuildGameResult(s, result, wheel); });
  templates.Register(folder + PopupTypeName(PopupType::REWARD_POPUP),
                     [reward](mg::Scene& s) { return BuildRewardPopup(s, reward); });
  templates.Register(folder + PopupTypeName(PopupType::OPENCHEST_POPUP),
                     [chest](mg::Scene& s) { return BuildOpenChest(s, chest); });
  // Written on success too, so a caller's old message is replaced by an empty one.
  if (error) *error = firstError;
  return firstError.empty();
}
