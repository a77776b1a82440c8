/*
 * Loads whole asset folders through GameContent::Load and checks what comes back: the content, or
 * an error text that names the file and field at fault. The broken cases copy a small valid set to
 * a scratch folder, apply the one change a table row describes, load the copy and compare the
 * start of the error with the row. Two more tests load that small set, once untouched and once
 * with its level files renamed. The last group loads the game's own assets once, shares the result
 * between its tests, and compares merge lines, templates, levels and tuning values with fixed
 * expectations.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "data/GameContent.h"
#include "data/RewardType.h"

namespace fs = std::filesystem;

namespace {

// The set is loaded in place by one test and copied by the others, so nothing may write to it.
// Changes belong in a ScratchAssets copy.
const std::string kValidSet = std::string(MERGELING_TEST_DATA) + "/fixtures/valid";

// A copy of the small valid asset set in a scratch "assets" folder, so each
// case can break one thing; the tables name its files "assets/...".
struct ScratchAssets {
  // Points at the inner "assets" folder. The scratch folder to clean up is its parent, hence the
  // parent_path() calls.
  fs::path root;
  // The name becomes part of the folder, so two copies alive at once need different names.
  // "bad_json" gives <temp>/content_bad_json/assets.
  explicit ScratchAssets(const std::string& name) {
    root = fs::path(::testing::TempDir()) / ("content_" + name) / "assets";
    // A run that was killed leaves its folder behind. Without this, fs::copy would throw on the
    // files that already exist.
    fs::remove_all(root.parent_path());
    // Only the parent is made here. fs::copy creates root itself as the copy of the fixture
    // folder.
    fs::create_directories(root.parent_path());
    fs::copy(kValidSet, root, fs::copy_options::recursive);
  }
  // Runs when a test returns early from a failed ASSERT too, so a failing case leaves no folder
  // behind.
  ~ScratchAssets() { fs::remove_all(root.parent_path()); }

  // `text` with each "assets/" naming this copy where it is, as messages do.
  std::string Named(std::string text) const {
    // The trailing slash matches the one in "assets/", so the swap keeps the path well formed.
    const std::string real = root.string() + "/";
    // The search resumes after the inserted path because that path itself ends in "assets/".
    // Starting again at the same position would find it there and never end. It is a loop because
    // one message can name two files, as the duplicate_id row does.
    for (size_t at = 0; (at = text.find("assets/", at)) != std::string::npos; at += real.size())
      text.replace(at, 7, real);
    return text;
  }

  // Parsing throws on malformed text, and a file that is missing reads as empty and throws as
  // well. A row with a wrong file name therefore fails its test here instead of passing unnoticed.
  mg::Json Read(const std::string& file) const {
    std::ifstream in(root / file);
    return mg::Json::parse(in);
  }
  // Replaces the whole file, or creates it if its folder exists. The stream is a temporary that
  // closes at the end of the statement, so the text is on disk before the loader opens the file.
  void Write(const std::string& file, const std::string& text) const {
    std::ofstream(root / file) << text;
  }
};

// The operation decides which of the row's "where" and "value" columns are read; the rest stay "".
enum class Op { Set, RemoveMember, WriteText, DeleteFile, CopyFile, DeleteFolder };

// Holds plain pointers to string literals, so the table can be a constant array and a row can be
// copied freely by the test framework.
struct BrokenCase {
  // Serves as the scratch folder's name and as the test case's suffix. It must be unique in the
  // table and use only letters, digits and underscores, which is what GoogleTest accepts.
  const char* name;
  Op op;
  const char* file;
  // A pointer counts array entries from 0 and separates steps with slashes, while messages use
  // dots and brackets: "/monstersInfo/1/tileId" here is "monstersInfo[1].tileId" in the error.
  const char* where;  // JSON pointer (Set, RemoveMember) or the copy's name (CopyFile)
  // For Set, a string needs its own quotes inside the literal: "\"far\"" is a string, "3" is a
  // number. For WriteText the text is written unparsed, which lets a row store a file that is not
  // JSON.
  const char* value;  // JSON text (Set) or file text (WriteText)
  // The file named here need not be the one edited. The next_stars row gives form 1 three stars in
  // 01.json, but the error belongs to 00.json, whose nextFormId leads to form 1.
  const char* expected;  // the error line, or its start when the parser's reason follows
};

// Makes one change to the copy. The JSON operations go through parse and dump, so the rest of the
// file keeps its values and the loader can object only to the change.
void Apply(const ScratchAssets& a, const BrokenCase& c) {
  switch (c.op) {
    case Op::Set: {
      mg::Json j = a.Read(c.file);
      // Indexing with a pointer creates a member that is not there yet. The misspelt row relies on
      // this to add "atackRange" beside the real field.
      j[mg::Json::json_pointer(c.where)] = mg::Json::parse(c.value);
      a.Write(c.file, j.dump(2));
      break;
    }
    case Op::RemoveMember: {
      mg::Json j = a.Read(c.file);
      const mg::Json::json_pointer p(c.where);
      // The pointer is split into the parent object and the last key: "/id" gives the root and
      // "id". The parent must be an object, since erasing by a text key throws on an array.
      j[p.parent_pointer()].erase(p.back());
      a.Write(c.file, j.dump(2));
      break;
    }
    // Bypasses the JSON library, so cut-off text such as {"id": 1, reaches the loader as written.
    case Op::WriteText: a.Write(c.file, c.value); break;
    case Op::DeleteFile: fs::remove(a.root / c.file); break;
    // Throws if the target exists, so the row must give a new file name. The copy keeps the id of
    // its source, which is how duplicate_id gets two files for form 1.
    case Op::CopyFile: fs::copy_file(a.root / c.file, a.root / c.where); break;
    // Needs remove_all because a plain remove refuses a folder that still has files in it.
    case Op::DeleteFolder: fs::remove_all(a.root / c.file); break;
  }
}

// A row starts from the valid set, so its error can come only from its own change. Several rows
// sit right at a limit: attackSpeed 2 fails because (0, 2) leaves out its end, and
// offline_min_zero fails where 1 would be the lowest value allowed. In gift_total the second
// gift's rate becomes 0.3 and the message reports 0.9, so the rates left alone come to 0.6. When a
// message in the loader changes, its row has to change with it.
const BrokenCase kBroken[] = {
    // Files and syntax.
    {"no_tuning", Op::DeleteFile, "GameConfig.json", "", "",
     "assets/GameConfig.json: file does not exist"},
    {"no_levels", Op::DeleteFolder, "LevelConfigs", "", "", "assets/LevelConfigs: folder does not exist"},
    {"bad_json", Op::WriteText, "MonsterConfigs/01.json", "", "{\"id\": 1,",
     "assets/MonsterConfigs/01.json: not valid JSON ("},
    {"not_object", Op::WriteText, "LevelConfigs/level_01.json", "", "[1, 2]",
     "assets/LevelConfigs/level_01.json: expected a JSON object"},
    // Member types and names.
    {"wrong_type", Op::Set, "MonsterConfigs/00.json", "/attackRange", "\"far\"",
     "assets/MonsterConfigs/00.json: field \"attackRange\": expected a number within the float range"},
    {"misspelt", Op::Set, "MonsterConfigs/00.json", "/atackRange", "3",
     "assets/MonsterConfigs/00.json: field \"atackRange\": unknown field"},
    {"no_id", Op::RemoveMember, "MonsterConfigs/15.json", "/id", "",
     "assets/MonsterConfigs/15.json: field \"id\": missing"},
    {"buff_type", Op::Set, "MonsterConfigs/01.json", "/skillInfo/buff/type", "12",
     "assets/MonsterConfigs/01.json: field \"skillInfo.buff.type\": must be an integer from 0 to 11"},
    // Forms.
    {"duplicate_id", Op::CopyFile, "MonsterConfigs/01.json", "MonsterConfigs/02.json", "",
     "assets/MonsterConfigs/02.json: field \"id\": form 1 is already defined in "
     "assets/MonsterConfigs/01.json"},
    {"next_missing", Op::Set, "MonsterConfigs/01.json", "/nextFormId", "99",
     "assets/MonsterConfigs/01.json: field \"nextFormId\": form 99 does not exist"},
    {"next_stars", Op::Set, "MonsterConfigs/01.json", "/starNumber", "3",
     "assets/MonsterConfigs/00.json: field \"nextFormId\": form 1 has 3 stars; a merge must give 2"},
    {"next_other_line", Op::Set, "MonsterConfigs/00.json", "/nextFormId", "15",
     "assets/MonsterConfigs/00.json: field \"nextFormId\": form 15 is of type 1, not 0"},
    {"no_melee_base", Op::DeleteFile, "MonsterConfigs/15.json", "", "",
     "assets/MonsterConfigs: field \"id\": no form has id 15, the melee form the board sells"},
    {"base_unpriced", Op::Set, "MonsterConfigs/00.json", "/cost", "0",
     "assets/MonsterConfigs/00.json: field \"cost\": a form the board sells needs a price above 0"},
    {"ranged_id", Op::Set, "MonsterConfigs/01.json", "/id", "12",
     "assets/MonsterConfigs/01.json: field \"id\": a ranged form's id must be from 0 to 10"},
    {"melee_id", Op::Set, "MonsterConfigs/15.json", "/type", "0",
     "assets/MonsterConfigs/15.json: field \"id\": a ranged form's id must be from 0 to 10"},
    {"boss_in_line", Op::Set, "MonsterConfigs/30.json", "/id", "20",
     "assets/MonsterConfigs/30.json: field \"id\": a boss needs an id outside the merge lines (0 to "
     "10 and 15 to 26)"},
    {"attack_speed", Op::Set, "MonsterConfigs/00.json", "/attackSpeed", "2",
     "assets/MonsterConfigs/00.json: field \"attackSpeed\": 2 is outside (0, 2)"},
    {"attack_delay", Op::Set, "MonsterConfigs/15.json", "/delayAttackTime", "0",
     "assets/MonsterConfigs/15.json: field \"delayAttackTime\": 0 is outside (0, 60]"},
    {"attack_time", Op::Set, "MonsterConfigs/15.json", "/autoAttackTime", "-0.5",
     "assets/MonsterConfigs/15.json: field \"autoAttackTime\": -0.5 is outside (0, 60]"},
    {"cast_time", Op::Set, "MonsterConfigs/01.json", "/skillInfo/castTime", "0",
     "assets/MonsterConfigs/01.json: field \"skillInfo.castTime\": a form with a skill needs a cast "
     "time above 0"},
    {"rarity_sprite", Op::Set, "MonsterConfigs/15.json", "/rarity", "3",
     "assets/MonsterConfigs/15.json: field \"rarity\": no card background for rarity 3 in "
     "GameConfig.json raritySprites"},
    // Templates.
    {"no_template", Op::DeleteFile, "Prefabs/Monsters/1.json", "", "",
     "assets/Prefabs/Monsters/1.json: file does not exist (the template of form 1)"},
    {"unknown_kind", Op::Set, "Prefabs/Monsters/1.json", "/kind", "\"Archer\"",
     "assets/Prefabs/Monsters/1.json: field \"kind\": unknown kind \"Archer\""},
    {"no_projectile", Op::RemoveMember, "Prefabs/Monsters/0.json", "/_projectileName", "",
     "assets/Prefabs/Monsters/0.json: field \"_projectileName\": missing"},
    // Levels and rewards.
    {"player_tile", Op::Set, "LevelConfigs/level_01.json", "/monstersInfo/1/tileId", "5",
     "assets/LevelConfigs/level_01.json: field \"monstersInfo[1].tileId\": tile 5 is not an enemy "
     "tile (20 to 39)"},
    {"tile_twice", Op::Set, "LevelConfigs/level_01.json", "/monstersInfo/1/tileId", "22",
     "assets/LevelConfigs/level_01.json: field \"monstersInfo[1].tileId\": tile 22 is taken twice"},
    {"unknown_enemy", Op::Set, "LevelConfigs/level_00.json", "/monstersInfo/0/monsterId", "7",
     "assets/LevelConfigs/level_00.json: field \"monstersInfo[0].monsterId\": form 7 does not exist"},
    {"gift_rate", Op::Set, "LevelConfigs/level_01.json", "/winRewardsConfigs/1/gifts/0/rate", "1.5",
     "assets/LevelConfigs/level_01.json: field \"winRewardsConfigs[1].gifts[0].rate\": 1.5 is "
     "outside [0, 1]"},
    {"gift_total", Op::Set, "LevelConfigs/level_01.json", "/winRewardsConfigs/1/gifts/1/rate", "0.3",
     "assets/LevelConfigs/level_01.json: field \"winRewardsConfigs[1].gifts\": the gift rates add "
     "up to 0.9, not 1"},
    {"gift_range", Op::Set, "LevelConfigs/level_01.json", "/winRewardsConfigs/1/giftNumberRange",
     "{\"x\": 3, \"y\": 2}",
     "assets/LevelConfigs/level_01.json: field \"winRewardsConfigs[1].giftNumberRange\": (3, 2) is "
     "not (0, 0) nor a range 0 <= x <= y <= 6"},
    {"gift_range_wide", Op::Set, "LevelConfigs/level_01.json", "/winRewardsConfigs/1/giftNumberRange",
     "{\"x\": 2, \"y\": 7}",
     "assets/LevelConfigs/level_01.json: field \"winRewardsConfigs[1].giftNumberRange\": (2, 7) is "
     "not (0, 0) nor a range 0 <= x <= y <= 6"},
    {"gift_rates_zero", Op::Set, "LevelConfigs/level_01.json", "/winRewardsConfigs/1/gifts",
     "[{\"type\": 0, \"amount\": 5, \"rate\": 0}]",
     "assets/LevelConfigs/level_01.json: field \"winRewardsConfigs[1].gifts\": no gift has a rate above 0"},
    {"coin_negative", Op::Set, "LevelConfigs/level_00.json", "/loseRewardsConfigs/0/detailInfo/amount", "-1",
     "assets/LevelConfigs/level_00.json: field \"loseRewardsConfigs[0].detailInfo.amount\": a coin reward "
     "must not be negative"},
    {"five_entries", Op::Set, "LevelConfigs/level_00.json", "/loseRewardsConfigs",
     "[{\"detailInfo\": {\"type\": 0, \"amount\": 1}}, {\"detailInfo\": {\"type\": 0, \"amount\": 1}}, "
     "{\"detailInfo\": {\"type\": 0, \"amount\": 1}}, {\"detailInfo\": {\"type\": 0, \"amount\": 1}}, "
     "{\"detailInfo\": {\"type\": 0, \"amount\": 1}}]",
     "assets/LevelConfigs/level_00.json: field \"loseRewardsConfigs\": 5 entries; a reward screen shows at most 4"},
    {"reward_type", Op::Set, "LevelConfigs/level_00.json", "/loseRewardsConfigs/0/detailInfo/type", "3",
     "assets/LevelConfigs/level_00.json: field \"loseRewardsConfigs[0].detailInfo.type\": must be an "
     "integer from 0 to 2"},
    {"first_reward_form", Op::Set, "GameConfig.json", "/firstTimeReward/listReward/1/detailInfo/monsterId",
     "7",
     "assets/GameConfig.json: field \"firstTimeReward.listReward[1].detailInfo.monsterId\": form 7 "
     "does not exist"},
    {"offline_window", Op::Set, "GameConfig.json", "/maxOffilneReward", "10",
     "assets/GameConfig.json: field \"maxOffilneReward\": must not be below minOffilneReward"},
    // The record's defaults (0, 0) would offer 0 coins on a zero-width bar at every reload.
    {"offline_min_zero", Op::Set, "GameConfig.json", "/minOffilneReward", "0",
     "assets/GameConfig.json: field \"minOffilneReward\": must be at least 1"},
    {"offline_min_negative", Op::Set, "GameConfig.json", "/minOffilneReward", "-30",
     "assets/GameConfig.json: field \"minOffilneReward\": must be at least 1"},
    {"spin_free_delay", Op::Set, "GameConfig.json", "/delayNextSpinFreeMinute", "0",
     "assets/GameConfig.json: field \"delayNextSpinFreeMinute\": must be at least 1"},
    {"spin_video_delay", Op::Set, "GameConfig.json", "/delayNextSpinMinute", "-1",
     "assets/GameConfig.json: field \"delayNextSpinMinute\": must be at least 1"},
    {"spin_video_max", Op::Set, "GameConfig.json", "/maxDailySpinVideo", "0",
     "assets/GameConfig.json: field \"maxDailySpinVideo\": must be at least 1"},
    {"spin_free_max", Op::Set, "GameConfig.json", "/maxDailySpinFree", "0",
     "assets/GameConfig.json: field \"maxDailySpinFree\": must be at least 1"},
    {"sprite_key", Op::Set, "GameConfig.json", "/raritySprites/rare", "\"card\"",
     "assets/GameConfig.json: field \"raritySprites.rare\": the key is not an integer"},
};

// Adds nothing to the base class. The scratch copy is made in the test body because its name comes
// from the row.
class BrokenContent : public ::testing::TestWithParam<BrokenCase> {};

// Besides the text, this holds the loader to its contract on failure: no content is returned and
// the reason fits on one line.
TEST_P(BrokenContent, FailsWithOneLineNamingFileAndField) {
  const BrokenCase& c = GetParam();
  ScratchAssets assets(c.name);
  Apply(assets, c);
  std::string error;
  auto content = GameContent::Load(assets.root.string(), &error);
  EXPECT_FALSE(content.has_value());
  // Checked apart from the prefix below, which would not notice a line break further along in the
  // message.
  EXPECT_EQ(error.find('\n'), std::string::npos) << error;
  // rfind with position 0 can match only at the very start, so this is a prefix test. An exact
  // comparison would not work for bad_json, whose expected text stops at the bracket before the
  // parser's own reason. An empty error fails, because no row expects an empty text.
  EXPECT_EQ(error.rfind(assets.Named(c.expected), 0), 0u) << "got: " << error;
}

// The second argument names cases after their rows, so a failure ends in "/bad_json" instead of a
// bare index and a single row can be picked with a test filter.
INSTANTIATE_TEST_SUITE_P(Cases, BrokenContent, ::testing::ValuesIn(kBroken),
                         [](const auto& info) { return std::string(info.param.name); });

// The table above depends on this test: a broken row proves something only while the untouched set
// loads.
TEST(GameContent, ValidFixtureLoads) {
  std::string error;
  auto content = GameContent::Load(kValidSet, &error);
  // An ASSERT, since the lines below dereference the optional.
  ASSERT_TRUE(content.has_value()) << error;
  // The four are forms 0, 1, 15 and 30, which the broken cases edit by file name.
  EXPECT_EQ(content->monsterConfigs.size(), 4u);
  ASSERT_EQ(content->levelConfigs.size(), 2u);
  EXPECT_EQ(content->levelConfigs.at(1).monstersInfo.at(0).monsterId, 30);
  EXPECT_EQ(content->monsterTemplates.at(0).kind, "RangeMonster");
  // Members of a template other than its kind are reached through data. This one is the member
  // whose removal the no_projectile row expects to be refused.
  EXPECT_EQ(content->monsterTemplates.at(0).data.at("_projectileName"), "Stone");
  EXPECT_EQ(content->monsterConfigs.at(1).skillInfo.buff.type, BuffType::BURNING);
}

// Level numbering is the file-name order, not the order the folder lists them in.
TEST(GameContent, LevelsAreNumberedInFileNameOrder) {
  ScratchAssets assets("level_order");
  const fs::path dir = assets.root / "LevelConfigs";
  // The new names reverse the order: a_first.json, once level_01, now sorts before b_second.json.
  // They also show that a level file needs no "level_" prefix.
  fs::rename(dir / "level_01.json", dir / "a_first.json");
  fs::rename(dir / "level_00.json", dir / "b_second.json");
  // A file in the folder that is not JSON must neither count as a level nor make the load fail.
  // The size check below would give 3 if it counted.
  assets.Write("LevelConfigs/notes.txt", "not a level");
  std::string error;
  auto content = GameContent::Load(assets.root.string(), &error);
  ASSERT_TRUE(content.has_value()) << error;
  ASSERT_EQ(content->levelConfigs.size(), 2u);
  EXPECT_EQ(content->levelConfigs.at(0).monstersInfo.size(), 2u);  // was level_01
  // Form 15 opens the former level_00. With the old order this would be form 30, as in
  // ValidFixtureLoads.
  EXPECT_EQ(content->levelConfigs.at(1).monstersInfo.at(0).monsterId, 15);
}

// Loads the real assets once for all tests of the suite, since they only read the result.
class ShippedContent : public ::testing::Test {
 protected:
  // GoogleTest calls this once before the suite's first test. It asserts nothing. The reason is
  // stored, and the tests check content_ themselves and print it.
  static void SetUpTestSuite() {
    std::string error;
    content_ = GameContent::Load(MERGELING_ASSETS_DIR, &error);
    error_ = error;
  }
  // Static because the framework builds a new fixture object for each test, and a normal member
  // would not outlast the first one.
  static std::optional<GameContent> content_;
  static std::string error_;
};
std::optional<GameContent> ShippedContent::content_;
std::string ShippedContent::error_;

TEST_F(ShippedContent, LoadsCleanly) { ASSERT_TRUE(content_.has_value()) << error_; }

// Follows nextFormId from the base form of each line to the end. The range 0 to 10 has 11 forms
// and so climbs from 1 to 11 stars; 15 to 26 has 12 forms and reaches 12.
TEST_F(ShippedContent, MergeLinesClimbOneStarAtATimeToTheirFinalForm) {
  ASSERT_TRUE(content_.has_value()) << error_;
  const auto& forms = content_->monsterConfigs;
  const std::pair<int32_t, int32_t> lines[] = {{0, 10}, {15, 26}};
  for (const auto& [first, last] : lines) {
    int32_t id = first;
    int32_t star = 1;
    while (true) {
      // Stops the test on a gap, where at() on the next line would throw.
      ASSERT_TRUE(forms.count(id)) << id;
      const MonsterScriptable& m = forms.at(id);
      EXPECT_EQ(m.starNumber, star) << id;
      EXPECT_FALSE(m.isBoss);
      // -1 marks the last form of a line. The walk does end: the loader refuses a next form that
      // does not have exactly one more star, so a chain cannot lead back into itself.
      if (m.nextFormId == -1) break;
      EXPECT_EQ(m.nextFormId, id + 1);
      id = m.nextFormId;
      ++star;
    }
    // Catches a line that stops early. If form 5 had no next form, the walk would end at 5 with
    // its steps so far all correct.
    EXPECT_EQ(id, last);
  }
  EXPECT_EQ(forms.at(0).cost, 100);
  EXPECT_EQ(forms.at(15).cost, 100);
  // The boss ids lie outside both merge lines, as the loader demands.
  for (int32_t boss : {30, 31, 32}) EXPECT_TRUE(forms.at(boss).isBoss) << boss;
  // Display names are all different.
  std::set<std::string> names;
  // insert reports false in second when the name is already in the set, so the message shows the
  // repeated name.
  for (const auto& [id, m] : forms) EXPECT_TRUE(names.insert(m.name).second) << m.name;
}

// Two forms may share a kind: 1 and 8 are both "ArcherRi". The table is therefore keyed by form
// id.
TEST_F(ShippedContent, KindsMatchTheirForms) {
  ASSERT_TRUE(content_.has_value()) << error_;
  const std::pair<int32_t, const char*> kinds[] = {
      {0, "RangeMonster"}, {1, "ArcherRi"},      {2, "Succubus"},      {3, "PriestRO"},
      {4, "FallenAngel"},  {5, "ElectroWizard"}, {6, "WizardGin"},     {7, "Ipris"},
      {8, "ArcherRi"},     {9, "ElectroWizard"}, {10, "WizardGin"},    {15, "MeleeMonster"},
      {16, "WarriorKC"},   {17, "Defender"},     {18, "FighterBear"},  {19, "GuardianK"},
      {20, "NinjaSu"},     {21, "Cyclops"},      {22, "DarkElf"},      {23, "WarriorKC"},
      {24, "FighterBear"}, {25, "Cyclops"},      {26, "DarkElf"},      {30, "KnightGBoss"},
      {31, "CentaurBoss"}, {32, "DragonBoss"},
  };
  // The equal count together with the lookups below means there is no template beyond the listed
  // ones. A new form needs a row here.
  EXPECT_EQ(content_->monsterTemplates.size(), std::size(kinds));
  for (const auto& [id, kind] : kinds) EXPECT_EQ(content_->monsterTemplates.at(id).kind, kind) << id;
}

TEST_F(ShippedContent, LevelsGrowStrongerWithBossesAndRewardsWhereExpected) {
  ASSERT_TRUE(content_.has_value()) << error_;
  const auto& levels = content_->levelConfigs;
  // The checks below use level numbers up to 9, so a shorter list has to stop the test here.
  ASSERT_EQ(levels.size(), 10u);
  EXPECT_EQ(levels.at(0).monstersInfo.size(), 1u);
  EXPECT_EQ(levels.at(9).monstersInfo.size(), 7u);
  // Takes the level number counted from 0, so hasForm(4, 30) asks about the fifth level.
  auto hasForm = [&](int level, int32_t form) {
    for (const auto& p : levels.at(level).monstersInfo)
      if (p.monsterId == form) return true;
    return false;
  };
  EXPECT_TRUE(hasForm(4, 30));
  EXPECT_TRUE(hasForm(9, 32));
  auto hasReward = [&](int level, RewardType type) {
    for (const auto& r : levels.at(level).winRewardsConfigs)
      if (r.detailInfo.type == type) return true;
    return false;
  };
  EXPECT_TRUE(hasReward(2, RewardType::MONSTER));
  EXPECT_TRUE(hasReward(4, RewardType::CHEST));
  EXPECT_TRUE(hasReward(9, RewardType::CHEST));
  for (const auto& [n, level] : levels) {
    // The enemy count may stay level but not fall. Level 0 has no predecessor, so it is compared
    // with 1; looking up level -1 would throw.
    EXPECT_GE(level.monstersInfo.size(), n == 0 ? 1u : levels.at(n - 1).monstersInfo.size()) << n;
    // Coin rewards of five to ten times the ranged price at that level.
    const int64_t price = int64_t{100} << n;
    // The price doubles per level: 100 at level 0, 800 at level 3 and 51200 at level 9. A coin
    // reward at level 3 must therefore lie from 4000 to 8000, both ends included. The same band
    // applies to won and lost battles.
    for (const auto* list : {&level.winRewardsConfigs, &level.loseRewardsConfigs}) {
      for (const auto& r : *list) {
        // Monster and chest rewards have no coin amount to hold against the price.
        if (r.detailInfo.type != RewardType::COIN) continue;
        EXPECT_GE(r.detailInfo.amount, 5 * price) << "level " << n;
        EXPECT_LE(r.detailInfo.amount, 10 * price) << "level " << n;
      }
    }
  }
}

// Compares tuning values with fixed numbers, so a deliberate change to GameConfig.json has to be
// repeated here.
TEST_F(ShippedContent, TuningRecord) {
  ASSERT_TRUE(content_.has_value()) << error_;
  const GameConfig& g = content_->gameConfig;
  ASSERT_TRUE(g.firstTimeReward.has_value());
  const auto& first = g.firstTimeReward->listReward;
  // Guards the two index accesses below, which do no range check of their own.
  ASSERT_EQ(first.size(), 2u);
  EXPECT_EQ(first[0].detailInfo.type, RewardType::COIN);
  EXPECT_EQ(first[0].detailInfo.amount, 300);
  EXPECT_EQ(first[1].detailInfo.type, RewardType::MONSTER);
  EXPECT_EQ(first[1].detailInfo.monsterId, 0);
  EXPECT_EQ(g.minOffilneReward, 30);
  EXPECT_EQ(g.maxOffilneReward, 720);
  EXPECT_EQ(g.delayNextSpinFreeMinute, 8 * 60);
  EXPECT_EQ(g.maxDailySpinFree, 1);
  EXPECT_EQ(g.delayNextSpinMinute, 60);
  EXPECT_EQ(g.maxDailySpinVideo, 5);
  EXPECT_EQ(g.levelShowSpinOnHome, 7);
}

}  // namespace
