#include "ui/ShellPopupTemplates.h"

#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "ui/PopupTemplates.h"
#include "ui/SettingPopup.h"
#include "ui/WidgetFactory.h"

namespace {

using W = WidgetFactory;

constexpr mg::Color kTrack{0.16f, 0.18f, 0.3f, 1};
constexpr mg::Color kFill{0.36f, 0.85f, 0.45f, 1};

// A slider: a dark track that takes presses, a green fill from the left.
mg::Slider* MakeSlider(mg::Scene& scene, const std::string& name, mg::Transform* parent, const Place& place) {
  mg::Image* track = W::Image(scene, name, parent, place, W::kPill, kTrack, true);
  auto* slider = track->gameObject->AddComponent<mg::Slider>();
  Place inner = Place::Stretch();
  inner.size = {-16, -16};
  mg::Image* fill = W::Image(scene, name + "_fill", &track->transform(), inner, W::kPill, kFill);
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

mg::GameObject* BuildSettingPopup(mg::Scene& scene, const PopupAnimation& anim) {
  auto* popup = NewPopupObject<SettingPopup>(scene, PopupType::SETTING_POPUP);
  anim.ApplyTo(*popup);
  mg::Transform* panel = BuildPopupFrame(*popup, {900, 1100}, "SETTINGS", true);
  SettingPopup* self = popup;

  W::Label(scene, "musicLabel", panel, Place::Centred({0.5f, 1}, {0, -260}, {700, 70}), "MUSIC", 52);
  popup->_musicIconImage =
      W::Image(scene, "_musicIconImage", panel, Place::Centred({0, 1}, {150, -390}, {140, 140}), SettingPopup::kMusicOn);
  popup->_musicSlider = MakeSlider(scene, "_musicSlider", panel, Place::Centred({0.5f, 1}, {80, -390}, {560, 80}));

  TextButton(scene, "rateUsButton", panel, Place::Centred({0.5f, 1}, {0, -620}, {620, 150}), W::kButtonGreen,
             "Rate us", self, "OnClickRateUs", [self] { self->OnClickRateUs(); });
  TextButton(scene, "privacyPolicyButton", panel, Place::Centred({0.5f, 1}, {0, -810}, {620, 150}), "button_blue",
             "Privacy policy", self, "OnClickPrivacyPolicy", [self] { self->OnClickPrivacyPolicy(); });
  popup->_versionText = W::Label(scene, "_versionText", panel, Place::Centred({0.5f, 0}, {0, 80}, {700, 60}), "", 38);
  popup->_versionText->color = {0.75f, 0.78f, 0.9f, 1};
  return popup->gameObject;
}
