// The sound effects follow the game's moments, and a burst of one kind is thinned.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "../board/BoardFixture.h"
#include "platform/Audio.h"
#include "services/GameSounds.h"

namespace {

// Keeps the names of the effects it was asked to play.
class RecordingAudio final : public mg::AudioPlayer {
 public:
  std::vector<std::string> played;
  void SetClip(const std::string& c) override { clip_ = c; }
  const std::string& clip() const override { return clip_; }
  void SetVolume(float) override {}
  float volume() const override { return 1; }
  void SetLoop(bool) override {}
  void Play() override {}
  void Stop() override {}
  bool isPlaying() const override { return false; }
  // Repeats are kept and the volume is dropped, so the list shows exactly which requests got
  // through the thinning.
  void PlayOneShot(const std::string& clip, float) override { played.push_back(clip); }
  void AddMusic(const std::string&, const mg::MusicScore&) override {}
  bool HasMusic(const std::string&) const override { return false; }

 private:
  std::string clip_;
};

class GameSoundsTest : public BoardFixture {
 protected:
  void SetUp() override {
    BoardFixture::SetUp();
    Build();
    // The recorder is put in place before the component is added, so GameSounds has it from its
    // first frame on.
    scene_->services().audio = &audio_;
    scene_->CreateObject("GameSounds")->AddComponent<GameSounds>();
    Frame();
  }
  int Count(const std::string& clip) const {
    int n = 0;
    // The comparison adds 1 for each match and 0 otherwise.
    for (const auto& c : audio_.played) n += c == clip;
    return n;
  }
  RecordingAudio audio_;
};

TEST_F(GameSoundsTest, BurstsOfOneClipAreThinnedOthersPlayAlongside) {
  // Play() is static and reaches the component through GameSounds::Instance, so a caller needs no
  // reference to it. Thinning is kept per clip, which is why the coin just after five hits still
  // sounds. The second hit is refused at 1/32 s (0.031) and accepted at 2/32 s (0.063), so the gap
  // must lie between the two.
  for (int i = 0; i < 5; ++i) GameSounds::Play(GameSounds::kHit);  // one frame: one hit
  GameSounds::Play(GameSounds::kCoin);
  EXPECT_EQ(Count("hit"), 1);
  EXPECT_EQ(Count("coin"), 1);
  Frame();  // 1/32 s later: still within the gap
  GameSounds::Play(GameSounds::kHit);
  EXPECT_EQ(Count("hit"), 1);
  Frame();  // 2/32 s after the first: past it
  GameSounds::Play(GameSounds::kHit);
  EXPECT_EQ(Count("hit"), 2);
}

TEST_F(GameSoundsTest, BuyAndMergeSoundWhenTheyHappen) {
  spawner_->BuyMonster(0);
  // No frame has passed since the purchase: the sound is asked for within the call itself.
  EXPECT_EQ(Count("buy"), 1);
  Run(1.0f);
  spawner_->BuyMonster(0);
  Run(1.0f);
  // Owning two monsters isn't enough for the merge sound; it takes the drag below.
  EXPECT_EQ(Count("merge"), 0);
  // Stops the test unless there are two entries, as both are indexed next.
  ASSERT_EQ(Profile().monsterOnDesk.size(), 2u);
  Drag(TileScreen(Profile().monsterOnDesk[1].y), TileScreen(Profile().monsterOnDesk[0].y));
  EXPECT_EQ(Count("merge"), 1);
}

TEST_F(GameSoundsTest, NothingPlaysWithoutTheSoundsObject) {
  GameSounds::Instance->gameObject->SetActive(false);
  scene_->Destroy(GameSounds::Instance->gameObject);
  // The instance is checked only after a frame has passed since Destroy().
  Frame();
  ASSERT_EQ(GameSounds::Instance, nullptr);
  // With no instance the call must simply return, so game code can ask for sounds in scenes that
  // have no GameSounds object.
  GameSounds::Play(GameSounds::kTap);
  EXPECT_TRUE(audio_.played.empty());
}

}  // namespace
