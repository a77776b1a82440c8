// The real game in a window, driven by scripts that save screenshots; the checks read
// the PNGs back. Runs only with a display (xvfb-run -a); properties, not exact images.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "support/Picture.h"
#include "support/RunGame.h"

namespace {

using Image = Picture;

bool NearWhite(Rgb c) { return c.r > 215 && c.g > 215 && c.b > 215; }

// Take developer coins before the camera arrives (a player with coins gets no first-time
// reward), then buy one ranged and one melee monster.
const std::string kTwoBought =
    "wait 0.5\ntap HUD/devPanelToggle\ntap HUD/devCheatGold\ntap HUD/devPanelToggle\nwait 1.5\n"
    "tap HUD/_buyRangeButton\ntap HUD/_buyMeleeButton\nwait 1\n";

class Screenshot : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display; run under xvfb-run -a";
    dir_ = MakeTempDir("shot");
    ASSERT_FALSE(dir_.empty());
  }
  // Runs the script, where `@NAME` stands for a PNG path in the data directory.
  GameRun Run(std::string script, const std::vector<std::string>& extraArgs = {}) {
    for (size_t at; (at = script.find('@')) != std::string::npos;) script.replace(at, 1, dir_ + "/");
    return RunWindowedGame(script, dir_, extraArgs);
  }
  Image Shot(const std::string& name) {
    Image im = Image::Load(dir_ + "/" + name);
    EXPECT_EQ(im.width, 540) << name;
    EXPECT_EQ(im.height, 960) << name;
    return im;
  }
  // The frame as a whole is a drawn picture, not a clear colour.
  static void ExpectPicture(const Image& im) {
    EXPECT_GT(im.Variety(0, 0, im.width, im.height), 60);
  }
  // The coin counter at the top holds light glyph pixels over its dark pill.
  static void ExpectCoinText(const Image& im) {
    EXPECT_GT(im.Count(im.width / 2 - 40, 15, im.width / 2 + 110, 75, NearWhite), 150);
  }
  // A monster stands just under its health bar: the patch there differs from the
  // ground beside it (a tile's width to the side, outside the patch).
  static int MonsterPixels(const Image& im, const mg::Json& unit) {
    const int x = static_cast<int>(unit["bar"]["screen"][0].get<double>());
    const int y = static_cast<int>(unit["bar"]["screen"][1].get<double>());
    int differing = 0;
    for (int dy = 0; dy < 50; ++dy)
      for (int dx = -12; dx <= 12; ++dx) {
        int px = x + dx, py = y + dy;
        if (!im.Inside(px, py) || !im.Inside(px - 60, py)) continue;
        Rgb ground = im.At(px - 60, py);
        Rgb here = im.At(px, py);
        differing += Distance(here, ground) > 90;
      }
    return differing;
  }
  std::string dir_;
};

TEST_F(Screenshot, HomeBoardAfterBuyingTwoMonsters) {
  GameRun run = Run(kTwoBought + "screenshot @home.png\ndump\n");
  ASSERT_EQ(run.status, 0) << run.err;
  Image im = Shot("home.png");
  ASSERT_FALSE(im.rgb.empty());
  ExpectPicture(im);
  ExpectCoinText(im);
  // The buy bar at the bottom: two yellow buttons and the green fight button.
  auto yellow = [](Rgb c) { return c.r > 200 && c.g > 150 && c.b < 120; };
  EXPECT_GT(im.Count(0, 840, im.width, 940, yellow), 2000);
  auto d = run.Dumps();
  ASSERT_EQ(d.size(), 1u);
  ASSERT_EQ(d[0]["teams"][1].size(), 1u);  // the level's enemy stands on the board
  EXPECT_GT(MonsterPixels(im, d[0]["teams"][1][0]), 100);
}

TEST_F(Screenshot, DragLightsTheHoveredTile) {
  // The melee monster on tile 1 is picked up and held over an empty tile.
  GameRun run = Run(kTwoBought +
                    "screenshot @before.png\n"
                    "pointer down 192 640\npointer move 270 530\nframes 5\nscreenshot @drag.png\n"
                    "pointer up 270 530\n");
  ASSERT_EQ(run.status, 0) << run.err;
  Image before = Shot("before.png"), drag = Shot("drag.png");
  ASSERT_FALSE(before.rgb.empty());
  ASSERT_FALSE(drag.rgb.empty());
  ExpectPicture(drag);
  // The hovered tile's left strip (beside the held monster, which covers its middle)
  // turns from the blue of the player's tiles to the warm light of a lit tile; a tile
  // far from the pointer stays blue.
  auto blue = [](Rgb c) { return c.b > c.r + 40; };
  auto warm = [](Rgb c) { return c.r > c.b + 40 && c.g > c.b + 40; };
  const int strip = 10 * 30;
  EXPECT_EQ(before.Count(245, 515, 255, 545, blue), strip);
  EXPECT_GT(drag.Count(245, 515, 255, 545, warm), strip / 2);
  EXPECT_EQ(drag.Count(400, 460, 420, 480, blue), 20 * 20);
  // The monster left its tile: the patch there is no longer the same picture.
  EXPECT_GT(Distance(drag.At(192, 640), before.At(192, 640)), 30);
}

TEST_F(Screenshot, PopupDimsTheBackdrop) {
  GameRun run = Run(kTwoBought + "screenshot @before.png\ntap HUD/settingsButton\nwait 1\n"
                                 "screenshot @popup.png\ndump\n");
  ASSERT_EQ(run.status, 0) << run.err;
  Image before = Shot("before.png"), popup = Shot("popup.png");
  ASSERT_FALSE(popup.rgb.empty());
  ExpectPicture(popup);
  auto d = run.Dumps();
  ASSERT_EQ(d.size(), 1u);
  EXPECT_FALSE(d[0]["popups"].empty());
  // The corners of the screen, away from any panel, go clearly darker.
  for (auto [x, y] : std::vector<std::pair<int, int>>{{5, 150}, {500, 250}, {5, 700}, {500, 780}})
    EXPECT_LT(popup.MeanLuma(x, y, x + 30, y + 30), before.MeanLuma(x, y, x + 30, y + 30) * 0.8)
        << "at " << x << "," << y;
}

TEST_F(Screenshot, BattleInMidFight) {
  GameRun run = Run(kTwoBought + "tap HUD/_StartFightButton\nwait 3\nscreenshot @battle.png\ndump\n");
  ASSERT_EQ(run.status, 0) << run.err;
  Image im = Shot("battle.png");
  ASSERT_FALSE(im.rgb.empty());
  ExpectPicture(im);
  auto d = run.Dumps();
  ASSERT_EQ(d.size(), 1u);
  ASSERT_TRUE(d[0]["battle"]["isPlaying"].get<bool>()) << "the fight ended before the shot";
  int living = 0;
  for (const auto& team : d[0]["teams"])
    for (const auto& unit : team) {
      if (unit["hp"].get<int64_t>() <= 0 || unit["bar"].is_null()) continue;
      living += 1;
      EXPECT_GT(MonsterPixels(im, unit), 60) << "unit on tile " << unit["tile"];
    }
  EXPECT_GE(living, 2);
}

// The content of the reward scenarios: level 1 wins a chest of form 16, 500 and 2,000 coins.
std::string RewardFixtureAssets(const std::string& under) {
  namespace fs = std::filesystem;
  const fs::path root = fs::path(under) / "assets";
  fs::copy(MERGELING_ASSETS_DIR, root, fs::copy_options::recursive);
  fs::remove_all(root / "LevelConfigs");
  fs::copy(fs::path(MERGELING_ASSETS_DIR) / ".." / "tests" / "app" / "fixtures" / "rewards" / "LevelConfigs",
           root / "LevelConfigs", fs::copy_options::recursive);
  return root.string();
}

TEST_F(Screenshot, RewardScreensAndTheTestVideo) {
  GameRun run = Run(
      "wait 3\nscreenshot @first.png\ntap REWARD_POPUP/_claimButton\nwait 2\nscreenshot @home.png\n"
      "tap HUD/_StartFightButton\nwaitpopup GAME_RESULT_POPUP 200\nwait 3\nscreenshot @result.png\n"
      "ad earn\ntap GAME_RESULT_POPUP/_spinButton\nwait 2\nscreenshot @video.png\nwait 4\nscreenshot @spin.png\n"
      "wait 5\nscreenshot @prize.png\n");
  ASSERT_EQ(run.status, 0) << run.err;
  Image first = Shot("first.png"), home = Shot("home.png"), result = Shot("result.png"), video = Shot("video.png"),
        spin = Shot("spin.png"), prize = Shot("prize.png");
  for (const Image* im : {&first, &home, &result, &video, &spin, &prize}) {
    ASSERT_FALSE(im->rgb.empty());
    ExpectPicture(*im);
  }
  // The wheel: many coloured segments in the lower half of the result panel.
  EXPECT_GT(result.Variety(120, 380, 420, 680), 40);
  // Mid-spin the segments are elsewhere: the wheel's picture changed.
  int moved = 0;
  for (int y = 400; y < 660; y += 20)
    for (int x = 140; x < 400; x += 20) moved += Distance(result.At(x, y), spin.At(x, y)) > 60;
  EXPECT_GT(moved, 30);
  // The test video covers the game: dark all round, a light title in the middle.
  for (auto [x, y] : std::vector<std::pair<int, int>>{{5, 150}, {500, 250}, {5, 800}, {500, 850}})
    EXPECT_LT(video.MeanLuma(x, y, x + 30, y + 30), 40) << "at " << x << "," << y;
  EXPECT_GT(video.Count(130, 490, 410, 545, NearWhite), 1500);
  // The banner: a dark strip along the bottom edge of the home view, with its light label.
  EXPECT_LT(home.MeanLuma(0, 948, 100, 958), 80);
  EXPECT_GT(home.Count(100, 940, 440, 958, NearWhite), 100);
}

TEST_F(Screenshot, ChestMidReveal) {
  const std::string assets = RewardFixtureAssets(dir_);
  GameRun run = Run("wait 3\ntap REWARD_POPUP/_claimButton\nwait 1.5\ntap HUD/devPanelToggle\n"
                    "type HUD/_setLevelInput 1\ntap HUD/devSetLevel\ntap HUD/devPanelToggle\nwait 0.5\n"
                    "tap HUD/_StartFightButton\nwaitpopup GAME_RESULT_POPUP 200\nwait 3\n"
                    "tap GAME_RESULT_POPUP/_claimButton\nwait 1.6\nscreenshot @burst.png\nwait 2.6\n"
                    "screenshot @reveal.png\nwait 3\nscreenshot @done.png\n",
                    {"--assets", assets});
  ASSERT_EQ(run.status, 0) << run.err;
  Image burst = Shot("burst.png"), reveal = Shot("reveal.png"), done = Shot("done.png");
  for (const Image* im : {&burst, &reveal, &done}) ASSERT_FALSE(im->rgb.empty());
  ExpectPicture(reveal);
  ExpectPicture(done);
  // The burst floods the screen with light; it has gone by the reveal.
  EXPECT_GT(burst.MeanLuma(20, 300, 520, 700), reveal.MeanLuma(20, 300, 520, 700) + 10);
  // The row of cards: one revealed mid-way, three at the end (blue and purple faces on the white panel).
  auto card = [](Rgb c) { return c.b > c.g + 50; };
  const int mid = reveal.Count(60, 520, 480, 640, card);
  const int all = done.Count(60, 520, 480, 640, card);
  EXPECT_GT(mid, 1500);
  EXPECT_GT(all, mid * 2);
}

// Each kind caught mid-effect: the moment the headless run of the same script shows
// the kind's own effect in the pool (the windowed run is the same run, frame for frame).
struct KindShot {
  const char* kind;
  int form;
  bool boss;           // a boss stands on the enemy side, against two defenders
  const char* effect;  // a template the kind spawns, active at the shot
  float seconds;       // after the fight press
};

class KindScreenshot : public Screenshot, public ::testing::WithParamInterface<KindShot> {};

TEST_P(KindScreenshot, MidEffectShowsTheUnitAndItsEffect) {
  const KindShot& c = GetParam();
  const std::string f = std::to_string(c.form);
  const std::string board = c.boss ? "desk 7:17 12:17\nenemies " + f + "@27\n"
                                   : "desk 7:" + f + "\nenemies 17@22:20,0,0\n";
  char wait[32];
  std::snprintf(wait, sizeof wait, "wait %.2f\n", c.seconds);
  // Written out here: the board lines hold '@', which Run() would take for the shot folder.
  GameRun run = RunWindowedGame("wait 3\ntap REWARD_POPUP/_claimButton\nwait 1.5\n" + board +
                                    "wait 1\ntap HUD/_StartFightButton\n" + wait + "screenshot " + dir_ +
                                    "/kind.png\ndump\n",
                                dir_, {});
  ASSERT_EQ(run.status, 0) << run.err;
  Image im = Shot("kind.png");
  ASSERT_FALSE(im.rgb.empty());
  ExpectPicture(im);
  auto d = run.Dumps();
  ASSERT_EQ(d.size(), 1u);
  bool shown = false;
  for (const auto& e : d[0]["effects"]) shown = shown || e["template"] == c.effect;
  EXPECT_TRUE(shown) << d[0]["effects"].dump();
  const mg::Json* unit = nullptr;
  for (const auto& u : d[0]["teams"][c.boss ? 1 : 0])
    if (u["form"] == c.form) unit = &u;
  ASSERT_NE(unit, nullptr);
  ASSERT_FALSE((*unit)["bar"].is_null());
  EXPECT_GT(MonsterPixels(im, *unit), 60);
}

INSTANTIATE_TEST_SUITE_P(
    Roster, KindScreenshot,
    ::testing::Values(KindShot{"ArcherRi", 1, false, "ArcherRiAA", 0.5f},
                      KindShot{"Succubus", 2, false, "SuccubusAA", 0.5f},
                      KindShot{"PriestRO", 3, false, "PriestAA", 0.5f},
                      KindShot{"FallenAngel", 4, false, "SpearProjectile", 0.5f},
                      KindShot{"ElectroWizard", 5, false, "ElectroBeam", 0.5f},
                      KindShot{"WizardGin", 6, false, "FireOfGin", 0.5f},
                      KindShot{"Ipris", 7, false, "IprisAAHit", 0.5f},
                      KindShot{"WarriorKC", 16, false, "WarriorKCHitFx", 1.0f},
                      KindShot{"Defender", 17, false, "WarriorKCHitFx", 1.5f},
                      KindShot{"FighterBear", 18, false, "RoundHitYellow", 1.0f},
                      KindShot{"GuardianK", 19, false, "WarriorKCHitFx", 1.5f},
                      KindShot{"NinjaSu", 20, false, "WarriorKCHitFx", 1.0f},
                      KindShot{"Cyclops", 21, false, "WarriorKCHitFx", 1.5f},
                      KindShot{"DarkElf", 22, false, "WarriorKCHitFx", 1.5f},
                      KindShot{"KnightGBoss", 30, true, "KnightBossAAFx", 1.5f},
                      KindShot{"CentaurBoss", 31, true, "CentaurSkillSlashFx", 0.5f},
                      KindShot{"DragonBoss", 32, true, "FireGinHitFx", 1.0f}),
    [](const auto& info) { return std::string(info.param.kind); });

}  // namespace
