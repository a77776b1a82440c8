/*
 * Checks mg::Resources against a small asset tree on the real disk. The fixture builds the tree
 * before each test and deletes it afterwards, and each test puts its own Resources on that root to
 * list a folder, read a file or resolve a template path. Failed calls must give an empty result
 * and, for missing paths, an error with the full path.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/Resources.h"

namespace fs = std::filesystem;

namespace {

class ResourcesTest : public ::testing::Test {
 protected:
  ResourcesTest() {
    // One folder per test: ctest runs the tests of this file side by side.
    const std::string test = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    root = fs::path(::testing::TempDir()) / ("resources_" + test + "_" + std::to_string(::getpid())) / "assets";
    fs::remove_all(root.parent_path());
    fs::create_directories(root / "Levels" / "nested.json");  // a folder, not a file
    // Each file holds its own name, so a read shows which file was opened.
    for (const char* name : {"b.json", "a.json", "B.json", "notes.txt", "a.json.bak"})
      std::ofstream(root / "Levels" / name) << name;
  }
  ~ResourcesTest() override { fs::remove_all(root.parent_path()); }
  fs::path root;
};

TEST_F(ResourcesTest, ListsMatchingFilesInFileNameOrder) {
  // The root ends in a slash here and in none of the other tests.
  mg::Resources res(root.string() + "/");
  std::string error;
  auto files = res.ListFolder("Levels", ".json", &error);
  ASSERT_TRUE(files) << error;
  // Byte order puts 'B' (66) before 'a' (97).
  EXPECT_EQ(*files, (std::vector<std::string>{"Levels/B.json", "Levels/a.json", "Levels/b.json"}));
}

TEST_F(ResourcesTest, MissingFolderOrFileIsNamed) {
  mg::Resources res(root.string());
  std::string error;
  EXPECT_FALSE(res.ListFolder("Nope", ".json", &error));
  EXPECT_EQ(error, (root / "Nope").string() + ": folder does not exist");
  EXPECT_FALSE(res.ReadText("Levels/c.json", &error));
  EXPECT_EQ(error, (root / "Levels/c.json").string() + ": file does not exist");
  // The path exists, but a folder must not read as text.
  EXPECT_FALSE(res.ReadText("Levels/nested.json", &error));
}

TEST_F(ResourcesTest, ReadsTextAndResolvesTemplatePaths) {
  mg::Resources res(root.string());
  std::string error;
  EXPECT_EQ(res.ReadText("Levels/a.json", &error).value_or("?"), "a.json");
  EXPECT_EQ(res.ResolveTemplate("Prefabs/Monsters/3"), root.string() + "/Prefabs/Monsters/3.json");
  EXPECT_EQ(mg::Resources::TemplateFile("Prefabs/Monsters/3"), "Prefabs/Monsters/3.json");
}

}  // namespace
