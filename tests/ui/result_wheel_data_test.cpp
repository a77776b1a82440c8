/*
 * Checks the prize wheel's table as read from the settings of the result popup. The first test
 * loads the shipped file and compares it with the table built into the code, so the two cannot
 * drift apart. The second writes one broken file per case under the temporary directory and
 * expects Load to refuse it with the file and field named.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "ui/RewardPopupTemplates.h"

namespace {

namespace fs = std::filesystem;

TEST(ResultWheelData, ShippedTableIsTheDefault) {
  std::string error;
  auto loaded = ResultWheelData::Load(MERGELING_ASSETS_DIR, &error);
  ASSERT_TRUE(loaded) << error;
  const ResultWheelData d = ResultWheelData::Default();
  // Ends the test on a mismatch, as the loop indexes both tables by the same number.
  ASSERT_EQ(loaded->segments.size(), d.segments.size());
  for (size_t i = 0; i < d.segments.size(); ++i) {
    EXPECT_EQ(loaded->segments[i].id, d.segments[i].id) << i;
    EXPECT_EQ(loaded->segments[i].weight, d.segments[i].weight) << i;
  }
  auto segments = d.ToSegments();
  EXPECT_EQ(segments[7].label, "x10");
  EXPECT_EQ(segments[0].label, "x2");
}

TEST(ResultWheelData, BrokenTablesAreRefusedNamingTheField) {
  struct Case {
    const char* name;
    const char* wheel;
    const char* expected;
  };
  // A single weight of 0 is within range; a table is refused when the sum is 0, since no segment
  // could then be drawn. The rows about one bad value keep three segments, so the size rule does
  // not hide the error they are after.
  const Case cases[] = {
      {"none", "", "field \"wheel.segments\": missing"},
      {"two", R"("wheel": {"segments": [{"id": 2, "weight": 1}, {"id": 3, "weight": 1}]})",
       "field \"wheel.segments\": a wheel needs at least 3 segments"},
      {"negative", R"("wheel": {"segments": [{"id": 2, "weight": 1}, {"id": 3, "weight": -1}, {"id": 4, "weight": 1}]})",
       "field \"wheel.segments[1].weight\": must be from 0"},
      {"zero_total", R"("wheel": {"segments": [{"id": 2, "weight": 0}, {"id": 3, "weight": 0}, {"id": 4, "weight": 0}]})",
       "field \"wheel.segments\": the weights add up to 0"},
      {"id_zero", R"("wheel": {"segments": [{"id": 0, "weight": 1}, {"id": 3, "weight": 1}, {"id": 4, "weight": 1}]})",
       "field \"wheel.segments[0].id\": must be from 1"},
      {"not_integer", R"("wheel": {"segments": [{"id": 2.5, "weight": 1}, {"id": 3, "weight": 1}, {"id": 4, "weight": 1}]})",
       "field \"wheel.segments[0]\": needs integer"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The case name is part of the path, so each case has its own directory.
    const fs::path root = fs::path(testing::TempDir()) / ("wheel_" + std::string(c.name)) / "assets";
    fs::create_directories(root / "Prefabs" / "Popups");
    // The stream is a temporary and closes at the end of the statement, so Load finds the file
    // complete. The comma is left out when there is no wheel text, which keeps the JSON valid.
    std::ofstream(root / "Prefabs" / "Popups" / "GAME_RESULT_POPUP.json")
        << "{\"animationType\": \"SCALE\"" << (c.wheel[0] ? ", " : "") << c.wheel << "}";
    std::string error;
    EXPECT_FALSE(ResultWheelData::Load(root.string(), &error));
    // Searched for and not compared whole, because the message begins with the temporary path.
    EXPECT_NE(error.find("assets/Prefabs/Popups/GAME_RESULT_POPUP.json: " + std::string(c.expected)),
              std::string::npos)
        << error;
  }
}

}  // namespace
