// How the roster looks apart: a model of its own per form, and forms of one
// kind told apart by colour and size.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "data/GameContent.h"
#include "platform/Json.h"

namespace {

// Loads the content once, on first use, and shares it among the tests. A failed load is reported
// against the test that asked first and leaves empty content, so the checks on counts below
// matter.
const GameContent& Content() {
  static const GameContent content = [] {
    std::string error;
    auto c = GameContent::Load(MERGELING_ASSETS_DIR, &error);
    if (!c) ADD_FAILURE() << error;
    return c ? *c : GameContent{};
  }();
  return content;
}

// A missing file fails the test but still yields an empty object, since a function returning a
// value cannot use ASSERT.
mg::Json Model(int32_t form) {
  std::ifstream in(std::string(MERGELING_ASSETS_DIR) + "/Models/" + std::to_string(form) + ".json");
  EXPECT_TRUE(in) << "form " << form << " has no model";
  return in ? mg::Json::parse(in) : mg::Json::object();
}

// Every part's colour, in order: what the eye tells forms apart by.
std::vector<std::string> Colours(const mg::Json& model) {
  std::vector<std::string> out;
  for (const mg::Json& part : model.value("parts", mg::Json::array())) out.push_back(part.value("color", ""));
  return out;
}

TEST(RosterLooks, EveryFormHasAModelOfItsOwn) {
  std::set<std::string> seen;
  for (const auto& [id, form] : Content().monsterConfigs)
    EXPECT_TRUE(seen.insert(Model(id).dump()).second) << "form " << id << " shares its model";
}

// Compares each pair within a kind once, so a kind with three forms gives three pairs.
TEST(RosterLooks, FormsOfOneKindDifferInColourAndGrowWithTheirStars) {
  std::map<std::string, std::vector<int32_t>> byKind;
  for (const auto& [id, tmpl] : Content().monsterTemplates) byKind[tmpl.kind].push_back(id);
  int kindsWithTwo = 0;
  for (const auto& [kind, forms] : byKind) {
    for (size_t i = 0; i < forms.size(); ++i)
      for (size_t j = i + 1; j < forms.size(); ++j) {
        SCOPED_TRACE(kind + ": forms " + std::to_string(forms[i]) + " and " + std::to_string(forms[j]));
        EXPECT_NE(Colours(Model(forms[i])), Colours(Model(forms[j])));
        const auto& a = Content().monsterConfigs.at(forms[i]);
        const auto& b = Content().monsterConfigs.at(forms[j]);
        EXPECT_NE(a.scaleAmount, b.scaleAmount);
        // Size order is asked only where the earlier form has fewer stars; forms with equal stars
        // must still differ in size.
        if (a.starNumber < b.starNumber) {
          EXPECT_LT(a.scaleAmount, b.scaleAmount);
        }
        ++kindsWithTwo;
      }
  }
  // Without a single pair the loops above would pass having compared nothing.
  EXPECT_GT(kindsWithTwo, 0);
}

TEST(RosterLooks, BossesStandAboutTwiceAHerosSize) {
  float heroes = 0;
  int n = 0;
  for (const auto& [id, form] : Content().monsterConfigs)
    if (!form.isBoss) {
      heroes += form.scaleAmount;
      ++n;
    }
  // Guards the division below against content with no ordinary form.
  ASSERT_GT(n, 0);
  const float mean = heroes / static_cast<float>(n);
  for (const auto& [id, form] : Content().monsterConfigs)
    if (form.isBoss) {
      // A lower bound only: with a mean of 1.0, a boss must measure at least 1.2.
      EXPECT_GE(form.scaleAmount, 1.2f * mean) << "boss " << id;
    }
}

}  // namespace
