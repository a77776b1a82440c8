// The return offers and the daily wheel drawn in a window (xvfb-run -a); the
// checks read the PNGs back: properties, not exact images.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "support/Picture.h"
#include "support/RunGame.h"

namespace {

using Shot = Picture;

bool Gold(Rgb c) { return c.r > 220 && c.g > 170 && c.b < 110; }
bool Red(Rgb c) { return c.r > 200 && c.g < 90 && c.b < 100; }
bool Light(Rgb c) { return c.r > 215 && c.g > 215 && c.b > 215; }
bool Dark(Rgb c) { return c.r < 90 && c.g < 90 && c.b < 110; }
bool Green(Rgb c) { return c.g > 150 && c.r < 150 && c.b < 120; }

// First-time reward claimed, level 7, then the game killed and started again
// `minutes` later: the offline popup is up.
std::string Away(int minutes) {
  return "wait 3\ntap REWARD_POPUP/_claimButton\nwait 1.5\ntap HUD/devPanelToggle\ntype HUD/_setLevelInput 7\n"
         "tap HUD/devSetLevel\ntap HUD/devPanelToggle\nwait 0.5\nclock +" +
         std::to_string(minutes) + "\ncrash\nwait 3\n";
}

class DailyScreenshot : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display; run under xvfb-run -a";
    dir_ = MakeTempDir("daily-shot");
  }
  void Run(std::string script) {
    for (size_t at; (at = script.find('@')) != std::string::npos;) script.replace(at, 1, dir_ + "/");
    GameRun run = RunWindowedGame(script, dir_);
    ASSERT_EQ(run.status, 0) << run.err;
  }
  Shot Load(const std::string& name) {
    Shot s = Shot::Load(dir_ + "/" + name);
    EXPECT_EQ(s.width, 540) << name;
    EXPECT_EQ(s.height, 960) << name;
    return s;
  }
  std::string dir_;
};

// The bar's fill is yellow-gold; the bar runs across x 60..475 at y 505..535.
int BarFill(const Shot& s) { return s.Count(100, 510, 475, 530, Gold) / 20; }

TEST_F(DailyScreenshot, OfflinePopupShowsTheAmountAndTheCountedTime) {
  Run(Away(100) + "screenshot @short.png\ntap OFFLINE_POPUP/_claimButton\nwait 0.5\n" + "clock +2000\ncrash\nwait 3\n" +
      "screenshot @long.png\n");
  Shot shortAway = Load("short.png"), longAway = Load("long.png");
  ASSERT_FALSE(shortAway.rgb.empty() || longAway.rgb.empty());
  // The gold amount beside the coin and the gold title.
  EXPECT_GT(shortAway.Count(210, 380, 460, 450, Gold), 1500);
  EXPECT_GT(shortAway.Count(50, 240, 490, 290, Gold), 3000);
  // 70 of 690 minutes: a short fill; 2,000 minutes: the whole bar.
  EXPECT_LT(BarFill(shortAway), 60);
  EXPECT_GT(BarFill(longAway), 250);
  // Both collect buttons.
  EXPECT_GT(shortAway.Count(60, 645, 260, 725, Green), 4000);
}

TEST_F(DailyScreenshot, WheelTurnsAndSpinButtonShowsDotThenCountdown) {
  Run(Away(1) + "screenshot @dot.png\ntap HUD/_spinButton\nwait 1\nscreenshot @open.png\n"
                "tap DAILY_SPIN_POPUP/_spinFreeButton\nwait 1\nscreenshot @spin1.png\nframes 6\nscreenshot @spin2.png\n"
                "wait 5\ntap REWARD_POPUP/_claimButton\nwait 1\ntap DAILY_SPIN_POPUP/closeButton\nwait 1\n"
                "screenshot @countdown.png\n");
  Shot dot = Load("dot.png"), open = Load("open.png"), spin1 = Load("spin1.png"), spin2 = Load("spin2.png"),
       countdown = Load("countdown.png");
  ASSERT_FALSE(dot.rgb.empty() || spin1.rgb.empty() || countdown.rgb.empty());
  // The dot on the spin button's corner, gone once the free spin is used;
  // then the dark board under the button holds light digits.
  EXPECT_GT(dot.Count(485, 100, 525, 140, Red), 300);
  EXPECT_LT(countdown.Count(485, 100, 525, 140, Red), 40);
  EXPECT_LT(dot.Count(430, 192, 510, 222, Dark), 100);
  EXPECT_GT(countdown.Count(430, 192, 510, 222, Dark), 600);
  EXPECT_GT(countdown.Count(430, 192, 510, 222, Light), 150);
  // Mid-spin the segments move from one frame to the next, and the spin
  // buttons have shrunk away.
  EXPECT_GT(spin1.Changed(spin2, 90, 250, 450, 610), 5000);
  EXPECT_GT(open.Count(60, 690, 250, 770, Green), 4000);
  EXPECT_LT(spin1.Count(60, 690, 250, 770, Green), 200);
}

}  // namespace
