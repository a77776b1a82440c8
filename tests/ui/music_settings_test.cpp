// The music (SoundManager) and the settings popup around it.
#include <cmath>
#include <limits>

#include "data/StringConstant.h"
#include "platform/Tween.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "ui/HudFixture.h"
#include "ui/SettingPopup.h"
#include "ui/SoundManager.h"

namespace {
const char* kVolumeKey = StringConstant::key_MusicVolumeAmount;
}

class MusicFixture : public HudFixture {
 protected:
  SoundManager* sound() { return ui_->soundManager; }
  float Stored() { return store_.GetFloat(kVolumeKey, -1); }
  SettingPopup* OpenSettings() {
    ui_->ShowSettingPopup();
    Run(1);
    return dynamic_cast<SettingPopup*>(ui_->popupManager->openPopups().back());
  }
};

TEST_F(MusicFixture, StartsSilentThenFadesATrackInAtTheChosenVolume) {
  ASSERT_NE(sound(), nullptr);
  EXPECT_FALSE(audio_.isPlaying());
  EXPECT_FLOAT_EQ(audio_.volume(), 0.3f);
  EXPECT_EQ(sound()->_bgMusicAudioClips.size(), 4u);

  // The same pick as the game's generator makes from the same state.
  mg::Random twin = random_;
  const std::string expected = sound()->_bgMusicAudioClips[static_cast<size_t>(twin.Range(0, 4))];
  sound()->ChangeRandomSound();
  Run(0.5f + 0.1f);
  EXPECT_TRUE(audio_.isPlaying());
  EXPECT_EQ(audio_.clip(), expected);
  EXPECT_LT(audio_.volume(), 0.3f);  // fading in
  Run(0.5f);
  EXPECT_FLOAT_EQ(audio_.volume(), 0.3f);
}

TEST_F(MusicFixture, ASliderMoveDuringTheFadeSticks) {
  sound()->ChangeRandomSound();
  Run(0.25f);  // fading out: the track has not changed yet
  sound()->SetMusicVolume(0.8f);
  EXPECT_FLOAT_EQ(audio_.volume(), 0.8f);
  EXPECT_TRUE(audio_.isPlaying());  // the next track started at once, at the new volume
  Run(2);
  EXPECT_FLOAT_EQ(audio_.volume(), 0.8f);

  sound()->ChangeRandomSound();
  Run(0.75f);  // fading in
  sound()->SetMusicVolume(0.1f);
  Run(1);
  EXPECT_FLOAT_EQ(audio_.volume(), 0.1f);
  EXPECT_FLOAT_EQ(sound()->_currentMusicVolume, 0.1f);
}

TEST_F(MusicFixture, NoTracksIsOneErrorAndSilence) {
  sound()->_bgMusicAudioClips.clear();
  const int errors = mg::Log::Count(mg::LogLevel::Error);
  sound()->ChangeRandomSound();
  Run(1.5f);
  EXPECT_EQ(mg::Log::Count(mg::LogLevel::Error), errors + 1);
  EXPECT_EQ(mg::Log::LastLine(), "music: no tracks to play; the game stays silent");
  EXPECT_FALSE(audio_.isPlaying());
}

TEST_F(MusicFixture, SavingAnUnchangedVolumeWritesNothing) {
  sound()->SaveSoundSetting();
  EXPECT_FLOAT_EQ(Stored(), 0.3f);
  const int writes = store_.writes(), flushes = store_.flushes();
  sound()->SaveSoundSetting();
  player_->SavePlayerData();  // a profile save saves the volume too
  EXPECT_EQ(store_.flushes(), flushes);
  EXPECT_EQ(store_.writes(), writes + 2);  // the profile and its time stamp only
  sound()->SetMusicVolume(0.6f);
  player_->SavePlayerData();
  EXPECT_FLOAT_EQ(Stored(), 0.6f);
  EXPECT_EQ(store_.flushes(), flushes + 1);
}

TEST_F(MusicFixture, FocusLossStoresTheVolumeRegainingDoesNothing) {
  store_.DeleteKey(kVolumeKey);  // the start-up profile save stored the default
  sound()->SetMusicVolume(0.45f);
  scene_->Focus(true);
  EXPECT_FALSE(store_.HasKey(kVolumeKey));
  scene_->Focus(false);
  EXPECT_FLOAT_EQ(Stored(), 0.45f);
}

TEST_F(MusicFixture, SettingsSliderShowsTheStoredVolumeOrOneAndDrivesTheMusic) {
  store_.DeleteKey(kVolumeKey);  // the start-up profile save stored the default
  SettingPopup* popup = OpenSettings();
  ASSERT_NE(popup, nullptr);
  // Nothing stored: the slider shows 1 while the music stays at 0.3.
  EXPECT_FLOAT_EQ(popup->_musicSlider->value(), 1.0f);
  EXPECT_FLOAT_EQ(audio_.volume(), 0.3f);
  EXPECT_EQ(popup->_musicIconImage->sprite, SettingPopup::kMusicOn);

  popup->_musicSlider->SetValue(0);
  EXPECT_FLOAT_EQ(audio_.volume(), 0.0f);
  EXPECT_EQ(popup->_musicIconImage->sprite, SettingPopup::kMusicOff);
  popup->Hide(0);
  Run(1);
  EXPECT_FLOAT_EQ(Stored(), 0.0f);

  // Reopened: the same popup object, the slider as the player left it.
  popup->_musicSlider->SetValueWithoutNotify(0.7f);
  SettingPopup* again = OpenSettings();
  EXPECT_EQ(again, popup);
  EXPECT_FLOAT_EQ(again->_musicSlider->value(), 0.7f);
}

TEST_F(MusicFixture, LinksOpenThroughTheCheckedOpener) {
  SettingPopup* popup = OpenSettings();
  popup->OnClickRateUs();
  popup->OnClickPrivacyPolicy();
  EXPECT_EQ(urls_.opened(),
            (std::vector<std::string>{"https://mergeling.example/store", "https://mergeling.example/privacy"}));
}

// A stored volume as the store holds it, read by a new scene.
class StoredVolume : public MusicFixture, public ::testing::WithParamInterface<std::pair<float, float>> {
 protected:
  void BeforeScene() override { store_.SetFloat(kVolumeKey, GetParam().first); }
};

TEST_P(StoredVolume, IsReadWhenTheManagerIsCreatedAndKeptInRange) {
  const float expected = GetParam().second;
  EXPECT_FLOAT_EQ(sound()->_currentMusicVolume, expected);
  EXPECT_FLOAT_EQ(audio_.volume(), expected);
  // The first save of the scene keeps the player's volume, not the default.
  player_->SavePlayerData();
  EXPECT_FLOAT_EQ(Stored(), expected);
}

INSTANTIATE_TEST_SUITE_P(Table, StoredVolume,
                         ::testing::Values(std::pair{0.25f, 0.25f}, std::pair{0.0f, 0.0f}, std::pair{1.0f, 1.0f},
                                           std::pair{1.5f, 1.0f}, std::pair{-2.0f, 0.0f},
                                           std::pair{std::numeric_limits<float>::quiet_NaN(), 0.3f}));

TEST(SoundManagerStore, OutOfRangeAndNaNWarnOnce) {
  mg::Log::SetStderr(false);
  mg::MemoryStore store;
  const int warnings = mg::Log::Count(mg::LogLevel::Warning);
  EXPECT_FLOAT_EQ(SoundManager::StoredVolume(store, 1.0f), 1.0f);
  store.SetFloat(kVolumeKey, 0.5f);
  EXPECT_FLOAT_EQ(SoundManager::StoredVolume(store, 1.0f), 0.5f);
  EXPECT_EQ(mg::Log::Count(mg::LogLevel::Warning), warnings);
  store.SetFloat(kVolumeKey, 7.0f);
  EXPECT_FLOAT_EQ(SoundManager::StoredVolume(store, 1.0f), 1.0f);
  EXPECT_EQ(mg::Log::Count(mg::LogLevel::Warning), warnings + 1);
  mg::Log::SetStderr(true);
}
