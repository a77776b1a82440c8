#include "app/ShellDump.h"

#include "app/GameApp.h"
#include "platform/Audio.h"
#include "platform/Scene.h"
#include "platform/UrlOpener.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "ui/BasePopup.h"
#include "ui/PopupManager.h"
#include "ui/SettingPopup.h"
#include "ui/SoundManager.h"
#include "ui/UIManager.h"

namespace {

void AddPopupState(BasePopup* p, mg::Json& entry) {
  if (auto* s = dynamic_cast<SettingPopup*>(p)) {
    entry["slider"] = s->_musicSlider ? mg::FloatToJson(s->_musicSlider->value()) : mg::Json(nullptr);
    entry["icon"] = s->_musicIconImage ? mg::Json(s->_musicIconImage->sprite) : mg::Json(nullptr);
  }
}

}  // namespace

void ShellDump::AddTo(GameApp& app, mg::Json& j) {
  mg::Scene* scene = app.scene();
  mg::Json urls = mg::Json::array();
  if (mg::UrlOpener* opener = scene->services().urls)
    for (const std::string& u : opener->opened()) urls.push_back(u);
  j["urls"] = urls;

  UIManager* ui = UIManager::Instance;
  mg::Json music = nullptr;
  if (SoundManager* sm = ui ? ui->soundManager : nullptr; sm && sm->_myAudioSource) {
    mg::AudioPlayer* a = sm->_myAudioSource;
    music = {{"track", a->clip()},
             {"playing", a->isPlaying()},
             {"volume", mg::FloatToJson(a->volume())},
             {"chosenVolume", mg::FloatToJson(sm->_currentMusicVolume)},
             {"tracks", sm->_bgMusicAudioClips}};
  }
  j["music"] = music;

  // The popups' own states, on their entries of `popups` (same order).
  if (ui && ui->popupManager && j.contains("popups")) {
    const auto& open = ui->popupManager->openPopups();
    mg::Json& entries = j["popups"];
    for (size_t i = 0; i < open.size() && i < entries.size(); ++i) AddPopupState(open[i], entries[i]);
  }
}
