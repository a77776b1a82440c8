/*
 * Loads the ad settings from the assets directory and checks both outcomes: the shipped file must
 * read, and each broken file must give no settings and a one-line error naming the file, and the
 * field where one is at fault. Broken files are written to a temporary directory, one for each
 * case.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "services/AdsSettings.h"

namespace {

namespace fs = std::filesystem;

TEST(AdsSettings, ShippedFileReads) {
  std::string error;
  auto s = AdsSettings::Load(MERGELING_ASSETS_DIR, &error);
  // Stops the test here on failure, because the next line dereferences the result.
  ASSERT_TRUE(s) << error;
  EXPECT_FALSE(s->rewardedAdsId.empty());
}

TEST(AdsSettings, BrokenFilesFailWithOneLineNamingTheField) {
  struct Case {
    const char* name;
    const char* text;  // nullptr: no file
    const char* expected;
  };
  // Each expected text is only searched for within the error, so a row may give just its
  // beginning. The misspelt row has all the required fields, so it is the extra, unknown one that
  // must be refused.
  const Case cases[] = {
      {"missing", nullptr, "settings/ads.json"},
      {"not_json", "{", "assets/settings/ads.json: not valid JSON"},
      {"no_member", R"({"rewardedAdsId":"a","intertitialAdsId":"b","bannerAdsId":"c"})",
       "assets/settings/ads.json: field \"isTesting\": missing"},
      {"empty_id", R"({"rewardedAdsId":"","intertitialAdsId":"b","bannerAdsId":"c","isTesting":false})",
       "assets/settings/ads.json: field \"rewardedAdsId\": must not be empty"},
      {"wrong_type", R"({"rewardedAdsId":"a","intertitialAdsId":"b","bannerAdsId":"c","isTesting":"yes"})",
       "assets/settings/ads.json: field \"isTesting\""},
      {"misspelt", R"({"rewardedAdsId":"a","interstitialAdsId":"b","intertitialAdsId":"b","bannerAdsId":"c","isTesting":true})",
       "assets/settings/ads.json: field \"interstitialAdsId\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The path ends in "assets" because the expected messages name the file from that directory
    // down.
    const fs::path root = fs::path(testing::TempDir()) / ("ads_settings_" + std::string(c.name)) / "assets";
    // Clears what an earlier run left behind; an old file would spoil the "missing" case.
    fs::remove_all(root);
    fs::create_directories(root / "settings");
    // The temporary stream closes at the end of the statement, so the text is on disk before
    // Load() reads it.
    if (c.text) std::ofstream(root / "settings" / "ads.json") << c.text;
    std::string error;
    EXPECT_FALSE(AdsSettings::Load(root.string(), &error));
    EXPECT_EQ(error.find('\n'), std::string::npos);
    EXPECT_NE(error.find(c.expected), std::string::npos) << error;
  }
}

}  // namespace
