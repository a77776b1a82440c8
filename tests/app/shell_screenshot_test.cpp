// The collection, the detail view and the settings in a window, read back from
// screenshots. Runs only with a display (xvfb-run -a); properties, not exact images.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/SqliteStore.h"
#include "support/Picture.h"
#include "support/RunGame.h"

namespace {

using Shot = Picture;

class ShellScreenshot : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display; run under xvfb-run -a";
    dir_ = MakeTempDir("shellshot");
  }
  GameRun Run(std::string script) {
    for (size_t at; (at = script.find('@')) != std::string::npos;) script.replace(at, 1, dir_ + "/");
    return RunWindowedGame(script, dir_);
  }
  Shot Load(const std::string& name) {
    Shot s = Shot::Load(dir_ + "/" + name);
    EXPECT_EQ(s.width, 540);
    EXPECT_EQ(s.height, 960);
    return s;
  }
  std::string dir_;
};

const char* kThreeForms =
    "wait 0.5\ntap HUD/devPanelToggle\ntap HUD/devCheatGold\ntap HUD/devPanelToggle\nwait 1.5\n"
    "tap HUD/_buyRangeButton\ntap HUD/_buyMeleeButton\ntap HUD/_buyRangeButton\ndrag 0 2\nwait 1\n"
    "tap HUD/_cardCollectionButton\nwait 1\n";

}  // namespace

TEST_F(ShellScreenshot, CollectionPortraitsAreDrawnAndDiffer) {
  GameRun run = Run(std::string(kThreeForms) + "screenshot @collection.png\n"
                    "tap MONSTER_COLLECTION_POPUP/card.0\nwait 1.5\nscreenshot @detail.png\n");
  ASSERT_EQ(run.status, 0) << run.err;
  Shot shot = Load("collection.png");
  ASSERT_FALSE(shot.rgb.empty());
  // The portraits of the first two cards (three columns across the panel, top row).
  const int boxes[2][4] = {{75, 240, 160, 330}, {228, 240, 313, 330}};
  for (const auto& b : boxes) EXPECT_GT(shot.Variety(b[0], b[1], b[2], b[3], 2), 6) << "a flat portrait at " << b[0];
  // Two forms, two pictures: much of one differs from the same spot of the other.
  int differing = 0;
  for (int y = 240; y < 330; ++y)
    for (int x = 0; x < 85; ++x) differing += Distance(shot.At(75 + x, y), shot.At(228 + x, y)) > 60;
  EXPECT_GT(differing, 1000);

  Shot detail = Load("detail.png");
  ASSERT_FALSE(detail.rgb.empty());
  EXPECT_GT(detail.Variety(180, 255, 360, 435, 2), 6);  // the figure in the detail view
}

TEST_F(ShellScreenshot, SettingsSliderAndIconFollowTheVolume) {
  GameRun run = Run(
      "wait 3\ntap REWARD_POPUP/_claimButton\nwait 1.5\ntap HUD/settingsButton\nwait 1\n"
      "slide SETTING_POPUP/_musicSlider 0.9\nframes 1\nscreenshot @loud.png\n"
      "slide SETTING_POPUP/_musicSlider 0\nframes 1\nscreenshot @mute.png\n");
  ASSERT_EQ(run.status, 0) << run.err;
  Shot loud = Load("loud.png"), mute = Load("mute.png");
  ASSERT_FALSE(loud.rgb.empty());
  ASSERT_FALSE(mute.rgb.empty());
  auto green = [](Rgb c) { return c.g > c.r + 50 && c.g > c.b + 30; };
  // The slider's fill: most of the track at 0.9, none at 0.
  EXPECT_GT(loud.Count(170, 380, 450, 420, green), 4000);
  EXPECT_LT(mute.Count(170, 380, 450, 420, green), 50);
  // The music icon changes from on to off.
  int changed = 0;
  for (int y = 365; y < 435; ++y)
    for (int x = 100; x < 150; ++x) changed += Distance(loud.At(x, y), mute.At(x, y)) > 60;
  EXPECT_GT(changed, 60);
}

// Coins saturate at the largest 64-bit value late in a game; the counter then
// reads "9223372036.855B" and must still stay inside its pill.
TEST_F(ShellScreenshot, TheLongestCoinCountStaysInsideItsPill) {
  {
    mg::SqliteStore store(dir_ + "/prefs.sqlite3");
    store.SetString("KEY_PLAYER_DATA",
                    R"({"monsterOnDesk":[{"x":0,"y":0}],"monsterPool":[0],"coin":9223372036854775807,)"
                    R"("loseStreak":0,"levelProgress":3,"currentVersion":"0.2.0"})");
  }
  GameRun run = Run("wait 3\nscreenshot @coins.png\n");
  ASSERT_EQ(run.status, 0) << run.err;
  Shot shot = Load("coins.png");
  ASSERT_FALSE(shot.rgb.empty());
  auto white = [](Rgb p) { return p.r > 235 && p.g > 235 && p.b > 235; };
  EXPECT_GT(shot.Count(210, 25, 375, 70, white), 40) << "no digits in the pill";
  // Between the pill's right end and the settings button only the ground shows.
  EXPECT_EQ(shot.Count(398, 20, 445, 75, white), 0);
}
