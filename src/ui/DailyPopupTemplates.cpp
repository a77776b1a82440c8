/*
 * Builds the offline reward, free gift and daily wheel popups in code. Registration loads each
 * popup's animation settings once and stores a builder under the popup's template name. When a
 * builder runs, it creates the popup object, applies the animation, lays widgets on the framed
 * panel and stores those the popup must reach later in its fields. Button presses go back to the
 * popup's own OnClick methods.
 */
#include "ui/DailyPopupTemplates.h"

#include <utility>
#include <vector>

#include "platform/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/PrizeWheel.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "ui/PopupAnimation.h"
#include "ui/PopupDailyLuckyWheel.h"
#include "ui/PopupFreeGift.h"
#include "ui/PopupManager.h"
#include "ui/PopupOffline.h"
#include "ui/PopupTemplates.h"
#include "ui/WheelLook.h"
#include "ui/WidgetFactory.h"

namespace {

using W = WidgetFactory;
using mg::Color;
using mg::Vec2;

constexpr Color kGold{1.0f, 0.84f, 0.2f};
constexpr Color kSoftText{0.86f, 0.9f, 1.0f};
constexpr float kWheelSize = 760;

Color Hex(uint32_t rgb, float a = 1) {
  return {static_cast<float>((rgb >> 16) & 0xFF) / 255.0f, static_cast<float>((rgb >> 8) & 0xFF) / 255.0f,
          static_cast<float>(rgb & 0xFF) / 255.0f, a};
}

const uint32_t kSegmentColours[] = {0x5BC0EB, 0xFF6B7E, 0x4CD4A0, 0xFFA94D, 0x9B7BFF, 0xFF7AC6, 0x36C9C6};

// A failed load is logged and replaced by default settings with a 0.3 second entry, so the popup
// can still be built. `firstError` keeps only the earliest message over several calls, while the
// log gets each one.
PopupAnimation Anim(mg::Scene& scene, PopupType type, std::string& firstError) {
  std::string error;
  if (auto loaded = PopupAnimation::Load(scene.services().assetsDir, type, &error)) return *loaded;
  mg::Log::Error(error);
  if (firstError.empty()) firstError = error;
  PopupAnimation a;
  a.showTime = 0.3f;
  return a;
}

mg::Button* TextButton(mg::Scene& scene, const std::string& name, mg::Transform* parent, const Place& place,
                       const char* face, const std::string& caption, const void* target, const std::string& op,
                       std::function<void()> onClick, const char* icon = nullptr) {
  mg::Button* b = W::Button(scene, name, parent, place, face, target, op, std::move(onClick));
  mg::Transform* t = &b->transform();
  if (icon) {
    W::Image(scene, name + "_icon", t, Place::Centred({0, 0.5f}, {75, 0}, {90, 90}), icon);
    // The caption gives up 150 of the button's width and moves 40 to the right to make room for
    // the icon: on a button 400 wide its box is 250 wide.
    W::Label(scene, name + "_caption", t, Place::Centred({0.5f, 0.5f}, {40, 0}, {place.size.x - 150, place.size.y}),
             caption, 58);
  } else {
    W::Label(scene, name + "_caption", t, Place::Stretch(), caption, 62);
  }
  return b;
}

// A big coin over a soft glow, with the amount beside it; returns the amount text.
mg::Text* CoinHeadline(mg::Scene& scene, mg::Transform* panel, const std::string& textName, float y) {
  mg::RectTransform* row = W::Node(scene, textName + "_row", panel, Place::Centred({0.5f, 1}, {0, y}, {800, 220}));
  mg::Transform* t = &row->transform();
  W::Image(scene, "glow", t, Place::Centred({0.5f, 0.5f}, {-190, 0}, {330, 330}), "glow", Hex(0xFFD45C, 0.6f));
  W::Image(scene, "coin", t, Place::Centred({0.5f, 0.5f}, {-190, 0}, {180, 180}), W::kIconCoin);
  mg::Text* amount = W::Label(scene, textName, t, Place::Centred({0.5f, 0.5f}, {110, 0}, {440, 180}), "", 110,
                              mg::TextAlignment::MiddleLeft);
  amount->color = kGold;
  // A long amount is reduced to fit its box of 440 instead of running past the row.
  amount->shrinkToFit = true;
  return amount;
}

mg::GameObject* BuildOffline(mg::Scene& scene, const PopupAnimation& anim) {
  auto* popup = NewPopupObject<PopupOffline>(scene, PopupType::OFFLINE_POPUP);
  anim.ApplyTo(*popup);
  mg::Transform* panel = BuildPopupFrame(*popup, {1000, 1080}, "", false);
  // The button callbacks capture this raw pointer, so they must not outlive the popup; their
  // buttons sit on its own panel.
  PopupOffline* self = popup;
  W::Label(scene, "title", panel, Place::Centred({0.5f, 1}, {0, -110}, {900, 130}), "WELCOME BACK!", 92)->color = kGold;
  W::Label(scene, "subtitle", panel, Place::Centred({0.5f, 1}, {0, -235}, {880, 90}),
           "Your monsters kept earning while you were away", 44)
      ->color = kSoftText;
  popup->coinRewardText = CoinHeadline(scene, panel, "coinRewardText", -420);

  // The bar of counted minutes, its two ends labelled underneath.
  mg::Image* back = W::Image(scene, "rewardSlider", panel, Place::Centred({0.5f, 1}, {0, -620}, {820, 64}), "bar_back");
  auto* slider = back->gameObject->AddComponent<mg::Slider>();
  // The bar only displays a value, so the player must not be able to drag it.
  slider->interactable = false;
  mg::Image* fill = W::Image(scene, "fill", &back->transform(), Place::Stretch(), "bar_yellow");
  fill->filled = true;
  slider->fillImage = mg::Ref<mg::Image>(fill);
  popup->rewardSlider = slider;
  W::Image(scene, "clock", &back->transform(), Place::Centred({0, 0.5f}, {-10, 0}, {96, 96}), "circle", Hex(0x5B8CFF));
  W::Label(scene, "clockCaption", &back->transform(), Place::Centred({0, 0.5f}, {-10, 0}, {96, 96}), "min", 30);
  // Despite their names, minCoinText and maxCoinText label the two ends of the bar of minutes.
  // Their boxes, 240 wide and centred 330 from the middle, stop 210 from it, and the caption
  // between them reaches only 200, so the three do not overlap.
  popup->minCoinText = W::Label(scene, "minCoinText", panel, Place::Centred({0.5f, 1}, {-330, -700}, {240, 70}), "0",
                                48, mg::TextAlignment::MiddleLeft);
  popup->maxCoinText = W::Label(scene, "maxCoinText", panel, Place::Centred({0.5f, 1}, {330, -700}, {240, 70}), "0",
                                48, mg::TextAlignment::MiddleRight);
  W::Label(scene, "barCaption", panel, Place::Centred({0.5f, 1}, {0, -700}, {400, 70}), "minutes away", 40)->color =
      kSoftText;

  // The popup keeps the buttons' game objects, not the Button components. With centres at -220 and
  // 220 and a width of 400, the two leave a gap of 40.
  popup->_claimButton = TextButton(scene, "_claimButton", panel, Place::Centred({0.5f, 0}, {-220, 130}, {400, 170}),
                                   W::kButtonGreen, "COLLECT", self, "OnClickCollectNormal",
                                   [self] { self->OnClickCollectNormal(); })
                            ->gameObject;
  popup->_claimDoubleButton =
      TextButton(scene, "_claimDoubleButton", panel, Place::Centred({0.5f, 0}, {220, 130}, {400, 170}),
                 W::kButtonPurple, "x2", self, "OnClickCollectDouble", [self] { self->OnClickCollectDouble(); },
                 W::kIconVideo)
          ->gameObject;
  return popup->gameObject;
}

mg::GameObject* BuildFreeGift(mg::Scene& scene, const PopupAnimation& anim) {
  auto* popup = NewPopupObject<PopupFreeGift>(scene, PopupType::FREEGIFT_POPUP);
  anim.ApplyTo(*popup);
  mg::Transform* panel = BuildPopupFrame(*popup, {960, 1200}, "", false);
  PopupFreeGift* self = popup;
  W::Label(scene, "title", panel, Place::Centred({0.5f, 1}, {0, -110}, {880, 130}), "FREE GIFT", 96)->color = kGold;
  W::Label(scene, "subtitle", panel, Place::Centred({0.5f, 1}, {0, -235}, {860, 90}),
           "Tough battles! Take some coins for the next one", 44)
      ->color = kSoftText;
  W::Image(scene, "chestGlow", panel, Place::Centred({0.5f, 1}, {0, -440}, {420, 420}), "glow", Hex(0xFFD45C, 0.5f));
  W::Image(scene, "chest", panel, Place::Centred({0.5f, 1}, {0, -440}, {260, 260}), "icon_chest");
  popup->_coinText = CoinHeadline(scene, panel, "_coinText", -660);
  popup->_claimVideoButton =
      TextButton(scene, "_claimVideoButton", panel, Place::Centred({0.5f, 0}, {0, 270}, {460, 170}), W::kButtonPurple,
                 "CLAIM", self, "OnClickClaimByVideo", [self] { self->OnClickClaimByVideo(); }, W::kIconVideo)
          ->gameObject;
  // Stacked under the video button: that one spans 185 to 355 above the panel's bottom edge and
  // this one 45 to 155, which leaves 30 between them.
  popup->_noButton = TextButton(scene, "_noButton", panel, Place::Centred({0.5f, 0}, {0, 100}, {300, 110}),
                                "button_grey", "No", self, "OnClickNo", [self] { self->OnClickNo(); })
                         ->gameObject;
  return popup->gameObject;
}

// The daily wheel: larger than the result wheel, higher on its panel.
constexpr WheelLook kDailyWheelLook{.size = kWheelSize,
                                    .centreY = -660,
                                    .rimInset = 16,
                                    .shadowPad = 24,
                                    .discInset = 64,
                                    .segmentRadius = 245,
                                    .glowSize = 210,
                                    .bulbSize = 22,
                                    .faceSize = 170,
                                    .iconY = 0.7f,
                                    .iconSize = 56,
                                    .labelY = 0.35f,
                                    .labelWidth = 160,
                                    .labelFont = 46,
                                    .hubStarSize = 100,
                                    .pointerY = 12,
                                    .pointerSize = 80};

// Makes one segment per entry of `kDailyWheelWeights`, in the same order, so a segment's index is
// also the index of its weight. All segments share the coin id and icon; only weight and colour
// set them apart here, so a landing has to be told apart by index, not by id.
mg::PrizeWheel* BuildDailyWheel(mg::Scene& scene, mg::Transform* panel) {
  std::vector<mg::PrizeWheelSegment> segments;
  const size_t n = std::size(kDailyWheelWeights);
  for (size_t i = 0; i < n; ++i) {
    mg::PrizeWheelSegment s;
    s.weight = kDailyWheelWeights[i];
    s.id = PopupDailyLuckyWheel::kCoinSegment;
    s.icon = W::kIconCoin;
    // The last segment is gold whatever the count, and the others go through the seven colours in
    // turn. With nine weights, indexes 0 to 6 take one colour each, 7 starts again at the first
    // and 8 is gold.
    s.color = i == n - 1 ? kGold : Hex(kSegmentColours[i % std::size(kSegmentColours)]);
    segments.push_back(s);
  }
  return BuildPrizeWheel(scene, panel, kDailyWheelLook, std::move(segments));
}

mg::GameObject* BuildDailySpin(mg::Scene& scene, const PopupAnimation& anim) {
  auto* popup = NewPopupObject<PopupDailyLuckyWheel>(scene, PopupType::DAILY_SPIN_POPUP);
  anim.ApplyTo(*popup);
  mg::Transform* panel = BuildPopupFrame(*popup, {1000, 1520}, "", true);
  PopupDailyLuckyWheel* self = popup;
  W::Label(scene, "title", panel, Place::Centred({0.5f, 1}, {-40, -110}, {640, 130}), "LUCKY WHEEL", 80)->color = kGold;
  // Centred at the same height, -660, as `kDailyWheelLook.centreY`; move both together. At 980
  // against the wheel's 760, the glow shows 110 beyond the rim on each side.
  W::Image(scene, "wheelGlow", panel, Place::Centred({0.5f, 1}, {0, -660}, {980, 980}), "glow", Hex(0xC77DFF, 0.45f));
  popup->_luckyWheel = BuildDailyWheel(scene, panel);
  popup->_spinFreeButton =
      TextButton(scene, "_spinFreeButton", panel, Place::Centred({0.5f, 0}, {-230, 260}, {400, 170}), W::kButtonGreen,
                 "SPIN", self, "OnClickSpinFree", [self] { self->OnClickSpinFree(); })
          ->gameObject;
  popup->_spinVideoButton =
      TextButton(scene, "_spinVideoButton", panel, Place::Centred({0.5f, 0}, {230, 260}, {400, 170}),
                 W::kButtonPurple, "SPIN", self, "OnClickSpinVideo", [self] { self->OnClickSpinVideo(); },
                 W::kIconVideo)
          ->gameObject;
  // Each time text shares the x offset of its button, -230 for the free spin and 230 for the video
  // spin, so a button and its text must be moved together.
  popup->_freeSpinTimeText =
      W::Label(scene, "_freeSpinTimeText", panel, Place::Centred({0.5f, 0}, {-230, 105}, {400, 120}), "Free Spin", 50);
  popup->_videoSpinTimeText =
      W::Label(scene, "_videoSpinTimeText", panel, Place::Centred({0.5f, 0}, {230, 105}, {400, 120}), "", 50);
  return popup->gameObject;
}

}  // namespace

// Registers all three templates even when settings failed to load, using the fallback animation
// for those. A false result therefore means that some settings were bad, not that a popup is
// absent, and `error` carries only the first problem.
bool RegisterDailyPopupTemplates(mg::Scene& scene, std::string* error) {
  std::string firstError;
  const PopupAnimation offline = Anim(scene, PopupType::OFFLINE_POPUP, firstError);
  const PopupAnimation gift = Anim(scene, PopupType::FREEGIFT_POPUP, firstError);
  const PopupAnimation spin = Anim(scene, PopupType::DAILY_SPIN_POPUP, firstError);
  mg::Templates& templates = scene.templates();
  const std::string folder = std::string(PopupManager::kTemplateFolder) + "/";
  // The lambda copies the animation because the local is gone by the time the template is built.
  // Later builds reuse that copy, so a settings file changed after registration has no effect on
  // them.
  templates.Register(folder + PopupTypeName(PopupType::OFFLINE_POPUP),
                     [offline](mg::Scene& s) { return BuildOffline(s, offline); });
  templates.Register(folder + PopupTypeName(PopupType::FREEGIFT_POPUP),
                     [gift](mg::Scene& s) { return BuildFreeGift(s, gift); });
  templates.Register(folder + PopupTypeName(PopupType::DAILY_SPIN_POPUP),
                     [spin](mg::Scene& s) { return BuildDailySpin(s, spin); });
  // `error` is written on success as well, which clears any message the caller's string still
  // held.
  if (error) *error = firstError;
  return firstError.empty();
}
