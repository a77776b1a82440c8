#pragma once
// The settings panel: the music volume (a slider with a music-on or -off
// icon), the store page and the privacy policy, and the game's version.
#include <string>

#include "ui/BasePopup.h"

namespace mg {
class Image;
class Slider;
class Text;
}  // namespace mg

class SettingPopup : public BasePopup {
 public:
  static constexpr const char* kMusicOn = "icon_music_on";
  static constexpr const char* kMusicOff = "icon_music_off";

  std::string _musicOnSprite = kMusicOn;
  std::string _musicOffSprite = kMusicOff;
  mg::Image* _musicIconImage = nullptr;
  mg::Slider* _musicSlider = nullptr;
  mg::Text* _versionText = nullptr;

  // The first activation of this popup object: the slider shows the stored
  // volume (1 when none) without changing the music, then follows the player.
  void OnEnable() override;
  void OnSliderChange(float volume);
  void OnClickRateUs();
  void OnClickPrivacyPolicy();
  void Hide(float delay) override;
  void UpdateIcon();

 private:
  void OpenLink(bool store);
  bool prepared_ = false;
};
