#pragma once
// Small builders for the HUD and popup templates: a named object with a
// rectangle, an image, a label, a button. Every builder returns the widget on
// a new object under `parent`.
#include <functional>
#include <string>

#include "platform/GameObject.h"
#include "platform/Math.h"
#include "platform/ui/Color.h"
#include "platform/ui/Text.h"

namespace mg {
class Button;
class Image;
class RectTransform;
}  // namespace mg

// Where a widget sits in its parent: anchors, pivot, offset from the anchor, size.
struct Place {
  mg::Vec2 anchorMin{0.5f, 0.5f};
  mg::Vec2 anchorMax{0.5f, 0.5f};
  mg::Vec2 pivot{0.5f, 0.5f};
  mg::Vec2 position;
  mg::Vec2 size{100, 100};

  // Over the whole parent.
  static Place Stretch();
  // Fixed size, pivot on the anchor (a point of the parent, 0..1 each way).
  static Place At(mg::Vec2 anchor, mg::Vec2 position, mg::Vec2 size);
  // Fixed size, centred on the anchor point plus `position` (scales about its centre).
  static Place Centred(mg::Vec2 anchor, mg::Vec2 position, mg::Vec2 size);
};

class WidgetFactory {
 public:
  // The sprites the renderer draws the shell with.
  static constexpr const char* kPanel = "panel_round";
  static constexpr const char* kPill = "pill_dark";
  static constexpr const char* kButtonGreen = "button_green";
  static constexpr const char* kButtonYellow = "button_yellow";
  static constexpr const char* kButtonPurple = "button_purple";
  static constexpr const char* kButtonRound = "button_round";
  static constexpr const char* kIconCoin = "icon_coin";
  static constexpr const char* kIconVideo = "icon_video";
  static constexpr const char* kIconRange = "icon_range";
  static constexpr const char* kIconMelee = "icon_melee";
  static constexpr const char* kIconCards = "icon_cards";
  static constexpr const char* kIconGear = "icon_gear";
  static constexpr const char* kIconWheel = "icon_wheel";
  static constexpr const char* kIconMerge = "icon_merge";
  static constexpr const char* kIconClose = "icon_close";
  static constexpr const char* kIconWrench = "icon_wrench";

  static mg::RectTransform* Node(mg::Scene& scene, const std::string& name, mg::Transform* parent,
                                 const Place& place, bool active = true);
  // raycast: whether the image catches presses (a backdrop does, an icon does not).
  static mg::Image* Image(mg::Scene& scene, const std::string& name, mg::Transform* parent,
                          const Place& place, const std::string& sprite,
                          mg::Color color = mg::Color::White(), bool raycast = false);
  static mg::Text* Label(mg::Scene& scene, const std::string& name, mg::Transform* parent,
                         const Place& place, const std::string& text, float fontSize,
                         mg::TextAlignment alignment = mg::TextAlignment::MiddleCenter);
  // An image that takes presses, with a Button whose click is bound on the
  // template (it survives RemoveAllListeners) to `onClick` under `operation`.
  static mg::Button* Button(mg::Scene& scene, const std::string& name, mg::Transform* parent,
                            const Place& place, const std::string& sprite, const void* target,
                            const std::string& operation, std::function<void()> onClick);
  // A close button: the round red icon alone (its face takes the presses but
  // is not drawn, so it sits on any background).
  static mg::Button* CloseButton(mg::Scene& scene, const std::string& name, mg::Transform* parent,
                                 const Place& place, const void* target, const std::string& operation,
                                 std::function<void()> onClick);
};
