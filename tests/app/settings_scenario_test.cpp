// The music volume and the links of the settings popup, through restarts,
// focus loss and a kill, as a player meets them.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/RunGame.h"

namespace {
// Drives the settings popup by script and checks the volume and the opened addresses in the dumps,
// then runs the content check on damaged copies of the assets. The copies sit in temporary
// directories, so the real content folder stays as it was, and each faulty file is written before
// the game starts on it. Count turns the error text into a number of messages or lines, which lets
// a test demand exactly one.
size_t Count(const std::string& text, const std::string& part) {
  size_t n = 0;
  // The search resumes one character after each hit, so overlapping matches would count
  // separately.
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}
}  // namespace

TEST(SettingsScenario, ChosenVolumeSurvivesRestartFocusLossAndCrash) {
  GameRun run = RunGame(
      "wait 3\ntap REWARD_POPUP/_claimButton\nwait 1.5\n"
      "dump\n"
      "tap HUD/settingsButton\nwait 1\n"
      "slide SETTING_POPUP/_musicSlider 0.25\n"
      "tap SETTING_POPUP/closeButton\nwait 1\n"
      "restart\nwait 3\n"
      "tap HUD/settingsButton\nwait 1\n"
      "dump\n"
      "slide SETTING_POPUP/_musicSlider 0\n"
      "focus out\n"
      "crash\nwait 3\n"
      "dump\n",
      MakeTempDir("volume"));
  ASSERT_EQ(run.status, 0) << run.err;
  auto d = run.Dumps();
  // Stops the test here if a dump is absent, since the checks below index all three.
  ASSERT_EQ(d.size(), 3u);
  // First start: a track fades in to 0.3, nothing stored yet.
  EXPECT_TRUE(d[0]["music"]["playing"]);
  // The script waits 4.5 seconds in all before this dump, so the fade has to have reached its end
  // value by then.
  EXPECT_EQ(d[0]["music"]["volume"], 0.3);
  // Only the folder prefix is checked, which leaves open which track plays.
  EXPECT_EQ(d[0]["music"]["track"].get<std::string>().rfind("music/", 0), 0u);

  // Read after the restart, so 0.25 has to come back from the store rather than from the slider
  // move itself.
  EXPECT_EQ(d[1]["music"]["volume"], 0.25);
  EXPECT_EQ(d[1]["music"]["chosenVolume"], 0.25);
  EXPECT_EQ(d[1]["store"]["key_MusicVolumeAmount"], 0.25);
  ASSERT_EQ(d[1]["popups"].size(), 1u);
  EXPECT_EQ(d[1]["popups"][0]["slider"], 0.25);
  EXPECT_EQ(d[1]["popups"][0]["icon"], "icon_music_on");

  // The kill came after the focus loss had stored the silence.
  EXPECT_EQ(d[2]["store"]["key_MusicVolumeAmount"], 0);
  // Zero is a choice like any other: a stored 0 must not be taken for "nothing stored", which
  // would bring back 0.3.
  EXPECT_EQ(d[2]["music"]["volume"], 0);
  EXPECT_EQ(d[2]["music"]["chosenVolume"], 0);
}

TEST(SettingsScenario, LinksAreRecordedHeadless) {
  GameRun run = RunGame(
      "wait 3\ntap REWARD_POPUP/_claimButton\nwait 1.5\ntap HUD/settingsButton\nwait 1\n"
      "tap SETTING_POPUP/rateUsButton\ntap SETTING_POPUP/privacyPolicyButton\ndump\n",
      MakeTempDir("links"));
  ASSERT_EQ(run.status, 0) << run.err;
  // Array equality includes order and length, so each press must add exactly one address, the
  // store page first.
  EXPECT_EQ(run.Dumps().at(0)["urls"],
            mg::Json::array({"https://mergeling.example/store", "https://mergeling.example/privacy"}));
}

TEST(SettingsScenario, ALinkThatIsNoWebAddressOpensNothing) {
  namespace fs = std::filesystem;
  const std::string dir = MakeTempDir("badlinks");
  const fs::path assets = fs::path(dir) / "assets";
  fs::copy(MERGELING_ASSETS_DIR, assets, fs::copy_options::recursive);
  // The unnamed stream is destroyed at the end of the statement, which flushes and closes the file
  // before the game reads it. Opening it this way also empties the copied file first.
  std::ofstream(assets / "settings" / "links.json")
      << R"({"storePageUrl": "file:///etc/passwd", "privacyPolicyUrl": "https://mergeling.example/privacy"})";
  GameRun run = RunGame(
      "wait 3\ntap REWARD_POPUP/_claimButton\nwait 1.5\ntap HUD/settingsButton\nwait 1\ntap SETTING_POPUP/rateUsButton\ndump\n", dir,
      {"--assets", assets.string()});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.Dumps().at(0)["urls"], mg::Json::array());
  EXPECT_EQ(Count(run.err, "refused to open address: not an http:// or https:// address"), 1u) << run.err;
}

// The content check covers the music and the links: one line naming the file and field.
TEST(SettingsScenario, ValidationRefusesBrokenScoresAndLinks) {
  namespace fs = std::filesystem;
  struct Case {
    const char* file;
    const char* text;  // nullptr: remove the file
    std::string expected;
  };
  // Every case starts from a fresh copy, so faults do not add up. The script address needs the
  // R"j( delimiter because its text contains )" after alert(1, which would end a plain raw string
  // early.
  const std::vector<Case> cases = {
      {"music/meadow_hop.json", R"({"title": "x", "tempo": 300})",
       "/music/meadow_hop.json: field \"tempo\": beats a minute, 40 to 240"},
      {"settings/links.json", R"({"storePageUrl": "https://mergeling.example/"})",
       "assets/settings/links.json: field \"privacyPolicyUrl\": missing"},
      {"settings/links.json", R"({"storePageUrl": 3, "privacyPolicyUrl": ""})",
       "assets/settings/links.json: field \"storePageUrl\": needs a text"},
      {"settings/links.json", nullptr, "assets/settings/links.json: cannot be read"},
      // What a press would refuse to open is refused here too.
      {"settings/links.json", R"j({"storePageUrl": "javascript:alert(1)", "privacyPolicyUrl": "https://mergeling.example/"})j",
       "assets/settings/links.json: field \"storePageUrl\": not an http:// or https:// address"},
      {"settings/links.json", R"({"storePageUrl": "https://mergeling.example/", "privacyPolicyUrl": "file:///etc/passwd"})",
       "assets/settings/links.json: field \"privacyPolicyUrl\": not an http:// or https:// address"},
      {"settings/links.json", R"({"storePageUrl": "https://mergeling.example/", "privacyPolicyUrl": "https:///x"})",
       "assets/settings/links.json: field \"privacyPolicyUrl\": no host"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected);
    const std::string dir = MakeTempDir("validate-shell");
    const fs::path assets = fs::path(dir) / "assets";
    fs::copy(MERGELING_ASSETS_DIR, assets, fs::copy_options::recursive);
    if (c.text) std::ofstream(assets / c.file) << c.text;
    else fs::remove(assets / c.file);
    GameRun run = RunGame("", dir, {"--validate-assets", "--assets", assets.string()});
    // Refused content exits with 1.
    EXPECT_EQ(run.status, 1);
    // One line break means one reported problem.
    EXPECT_EQ(Count(run.err, "\n"), 1u) << run.err;
    // Searched for anywhere in the line, because the path in front of it begins with a temporary
    // directory that differs from run to run.
    EXPECT_NE(run.err.find(c.expected), std::string::npos) << run.err;
  }
  // With every score gone there is nothing to play: refused too.
  const std::string dir = MakeTempDir("validate-nomusic");
  const fs::path assets = fs::path(dir) / "assets";
  fs::copy(MERGELING_ASSETS_DIR, assets, fs::copy_options::recursive);
  fs::remove_all(assets / "music");
  GameRun run = RunGame("", dir, {"--validate-assets", "--assets", assets.string()});
  EXPECT_EQ(run.status, 1);
  // The whole error text is compared here, so a second message would fail the test.
  EXPECT_EQ(run.err, assets.string() + "/music: no music scores (*.json)\n");
}

// A content folder of another name is named as given, whichever file is broken.
TEST(SettingsScenario, ValidationNamesTheBrokenFileWhereItIs) {
  namespace fs = std::filesystem;
  for (const char* file : {"settings/links.json", "settings/ads.json", "GameConfig.json", "music/meadow_hop.json"}) {
    SCOPED_TRACE(file);
    const std::string dir = MakeTempDir("validate-where");
    // The space in the name also shows that the path is passed and printed whole.
    const fs::path content = fs::path(dir) / "my content";
    fs::copy(MERGELING_ASSETS_DIR, content, fs::copy_options::recursive);
    // A lone brace is unfinished JSON, so each of the four files fails at parsing, before its
    // fields matter.
    std::ofstream(content / file) << "{";
    GameRun run = RunGame("", dir, {"--validate-assets", "--assets", content.string()});
    EXPECT_EQ(run.status, 1);
    // The message has to begin with the full path as given on the command line; a shortened path
    // or one under "assets" would not match at position 0.
    EXPECT_EQ(run.err.rfind((content / file).string() + ": ", 0), 0u) << run.err;
  }
}
