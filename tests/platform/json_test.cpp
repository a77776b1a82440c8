/*
 * Checks how values pass between C++ members and JSON text. Floats must survive the trip bit for
 * bit, and a member that is missing or does not fit must leave its target as it was. Parsing
 * either gives a document or nothing, with a reason on one line. Record strings the member reads
 * together to show that each stands on its own.
 */
#include "platform/Json.h"

#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <string>

using namespace mg;

namespace {

// Comparing bits catches a lost sign: -0.0f == 0.0f is true.
uint32_t Bits(float f) {
  uint32_t u;
  std::memcpy(&u, &f, sizeof u);
  return u;
}

// A small record read the way every saved record is read.
struct Record {
  // No default is zero or empty, so a member that was wrongly reset can be told from one left
  // alone.
  int32_t level = 5;
  int64_t coin = 100;
  float volume = 0.5f;
  bool music = true;
  std::string name = "none";
  Int2 cell{1, 2};

  // The results are dropped on purpose of the format: a bad member keeps its default and does not
  // stop the ones after it.
  void Read(const Json& j) {
    ReadMember(j, "level", level);
    ReadMember(j, "coin", coin);
    ReadMember(j, "volume", volume);
    ReadMember(j, "music", music);
    ReadMember(j, "name", name);
    ReadMember(j, "cell", cell);
  }
};

TEST(Json, FloatsReadBackBitIdenticalThroughText) {
  const float values[] = {0.1f,
                          1e-7f,
                          3.4e38f,
                          -0.0f,
                          1.0f / 3.0f,
                          16777217.0f,
                          std::numeric_limits<float>::max(),
                          std::numeric_limits<float>::lowest(),
                          std::numeric_limits<float>::min(),
                          std::numeric_limits<float>::denorm_min()};
  for (float v : values) {
    SCOPED_TRACE(v);
    Json j = Json::object();
    j["v"] = FloatToJson(v);
    const std::string text = j.dump();
    auto back = ParseJson(text);
    ASSERT_TRUE(back);
    // Not among the tested values, so an output that was never written shows up.
    float out = 42.0f;
    ASSERT_TRUE(ReadMember(*back, "v", out)) << text;
    EXPECT_EQ(Bits(out), Bits(v)) << text;
  }
  // The shortest text, not a double's seventeen digits.
  EXPECT_EQ(FloatToJson(0.1f).dump(), "0.1");
}

TEST(Json, NonFiniteFloatsAreWrittenAsZero) {
  // JSON has no text for infinity or NaN.
  EXPECT_EQ(FloatToJson(std::numeric_limits<float>::infinity()).dump(), "0.0");
  EXPECT_EQ(FloatToJson(std::numeric_limits<float>::quiet_NaN()).dump(), "0.0");
}

TEST(Json, MissingMembersKeepDefaultsAndUnknownOnesAreIgnored) {
  Record r;
  // The nested "level" must not be picked up; only direct members count.
  r.Read(*ParseJson(R"({"coin": 7, "extra": [1, 2], "nested": {"level": 9}})"));
  EXPECT_EQ(r.coin, 7);
  EXPECT_EQ(r.level, 5);
  EXPECT_EQ(r.volume, 0.5f);
  EXPECT_TRUE(r.music);
  EXPECT_EQ(r.name, "none");
  EXPECT_EQ(r.cell, (Int2{1, 2}));
}

TEST(Json, MembersOfTheWrongTypeOrRangeKeepDefaults) {
  Record r;
  // One past the int32 maximum, a fraction for an integer, text for a float, a number for a bool,
  // null for a string and an array for a pair: none is converted.
  r.Read(*ParseJson(R"({"level": 2147483648, "coin": 1.5, "volume": "loud", "music": 1,
                        "name": null, "cell": [3, 4]})"));
  EXPECT_EQ(r.level, 5);
  EXPECT_EQ(r.coin, 100);
  EXPECT_EQ(r.volume, 0.5f);
  EXPECT_TRUE(r.music);
  EXPECT_EQ(r.name, "none");
  EXPECT_EQ(r.cell, (Int2{1, 2}));

  // A float far beyond the largest float does not fit; it is not infinity.
  float f = 0.5f;
  EXPECT_FALSE(ReadMember(*ParseJson(R"({"v": 1e300})"), "v", f));
  EXPECT_EQ(f, 0.5f);
  // Integers are numbers too, for a float member.
  EXPECT_TRUE(ReadMember(*ParseJson(R"({"v": 3})"), "v", f));
  EXPECT_EQ(f, 3.0f);
  // The edges of the integer types are taken.
  Record edges;
  // The 64-bit maximum would round up to 2^63 if it passed through a double, so it has to be read
  // as an integer.
  edges.Read(*ParseJson(R"({"level": -2147483648, "coin": 9223372036854775807})"));
  EXPECT_EQ(edges.level, std::numeric_limits<int32_t>::min());
  EXPECT_EQ(edges.coin, std::numeric_limits<int64_t>::max());
}

TEST(Json, IntegerPairsAreXYObjects) {
  EXPECT_EQ(ToJson(Int2{3, -4}).dump(), R"({"x":3,"y":-4})");
  Int2 v{7, 8};
  // Each coordinate is read by itself, so a pair with one member still counts as read.
  ASSERT_TRUE(ReadMember(*ParseJson(R"({"p": {"y": -1}})"), "p", v));
  EXPECT_EQ(v, (Int2{7, -1}));  // a missing x keeps its value
  ASSERT_TRUE(ReadMember(*ParseJson(R"({"p": {"x": 2, "y": 5, "z": 9}})"), "p", v));
  EXPECT_EQ(v, (Int2{2, 5}));
}

TEST(Json, MembersAreWrittenInTheOrderGiven) {
  Json j = Json::object();
  // Given out of alphabetical order, since a sorted map would write alpha, mid, zeta.
  j["zeta"] = 1;
  j["alpha"] = 2;
  j["mid"] = 3;
  EXPECT_EQ(j.dump(), R"({"zeta":1,"alpha":2,"mid":3})");
}

TEST(Json, InvalidTextGivesNothingAndAReason) {
  const std::string cases[] = {
      "",
      "{",
      R"({"a": })",
      "[1, 2",
      "nul",
      "{} trailing",
      R"({"a": 1,})",
      "{'a': 1}",
      "\"\xff\"",  // broken UTF-8
      "1e400",     // too large for a double
      R"({"coin": -1e400})",
  };
  for (const std::string& text : cases) {
    SCOPED_TRACE(text);
    std::string error;
    EXPECT_FALSE(ParseJson(text, &error));
    EXPECT_FALSE(error.empty());
    // The reason has to fit into a one-line message.
    EXPECT_EQ(error.find('\n'), std::string::npos);
  }
  EXPECT_FALSE(ParseJson("{"));  // the reason is optional
}

}  // namespace
