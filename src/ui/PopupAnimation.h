#pragma once
// A popup template's animation settings, kept as content in
// "Prefabs/Popups/<TYPE NAME>.json" under the assets folder:
//   {"animationType": "SCALE", "endAmount": {"x": 0, "y": 0, "z": 0},
//    "showTime": 0.25, "hideTime": 0.2, "easeShow": "OutBack", "easeHide": "InBack"}
// Missing members keep the defaults below; unknown members are ignored.
#include <optional>
#include <string>

#include "platform/Ease.h"
#include "platform/Math.h"
#include "ui/BasePopup.h"
#include "ui/PopupType.h"

struct PopupAnimation {
  BasePopup::AnimationType animationType = BasePopup::AnimationType::SCALE;
  mg::Vec3 endAmount;
  float showTime = 0.25f;
  float hideTime = 0.2f;
  mg::Ease easeShow = mg::Ease::OutBack;
  mg::Ease easeHide = mg::Ease::InBack;

  void ApplyTo(BasePopup& popup) const;

  // The file of a kind, relative to the assets folder.
  static std::string FileOf(PopupType type);
  // Nothing when the text is broken; `error` then names the field and what is wrong.
  static std::optional<PopupAnimation> Parse(const std::string& text, std::string* error);
  // Nothing when the file is missing or broken; `error` then names the file and the field.
  static std::optional<PopupAnimation> Load(const std::string& assetsDir, PopupType type,
                                            std::string* error);
};
