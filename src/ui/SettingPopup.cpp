/*
 * Connects the settings controls to the sound manager and the link file. Slider moves change the
 * music volume and the icon at once, and closing the popup asks the sound manager to save. Links
 * are read on each press, and a file that can't be loaded is logged and opens nothing.
 */
#include "ui/SettingPopup.h"

#include "data/LinkSettings.h"
#include "data/PlayerManager.h"
#include "data/StringConstant.h"
#include "platform/KeyValueStore.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/UrlOpener.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "ui/SoundManager.h"
#include "ui/UIManager.h"

void SettingPopup::OnEnable() {
  // The object can be activated again; without this guard the slider would gain another listener
  // each time.
  if (prepared_) return;
  prepared_ = true;
  if (_musicSlider) {
    mg::KeyValueStore* store = mg::Svc().store;
    _musicSlider->SetValueWithoutNotify(store ? SoundManager::StoredVolume(*store, 1.0f) : 1.0f);
    _musicSlider->onValueChanged.AddListener(this, "OnSliderChange", [this](float v) { OnSliderChange(v); });
  }
  if (_versionText) _versionText->text = std::string("VERSION ") + PlayerManager::ApplicationVersion();
  UpdateIcon();
}

void SettingPopup::UpdateIcon() {
  if (!_musicIconImage || !_musicSlider) return;
  // Only a volume of 0 or less counts as off; 0.01 still shows the music-on icon.
  _musicIconImage->sprite = _musicSlider->value() <= 0 ? _musicOffSprite : _musicOnSprite;
}

void SettingPopup::OnSliderChange(float volume) {
  if (UIManager::Instance && UIManager::Instance->soundManager) UIManager::Instance->soundManager->SetMusicVolume(volume);
  UpdateIcon();
}

void SettingPopup::OpenLink(bool store) {
  std::string error;
  auto links = LinkSettings::Load(mg::Svc().assetsDir, &error);
  if (!links) {
    mg::Log::Error(error);
    return;
  }
  if (mg::UrlOpener* urls = mg::Svc().urls) urls->Open(store ? links->storePageUrl : links->privacyPolicyUrl);
}

void SettingPopup::OnClickRateUs() { OpenLink(true); }

void SettingPopup::OnClickPrivacyPolicy() { OpenLink(false); }

void SettingPopup::Hide(float delay) {
  BasePopup::Hide(delay);
  if (UIManager::Instance && UIManager::Instance->soundManager) UIManager::Instance->soundManager->SaveSoundSetting();
}
