// The balance table at three seeds: every pairing has its row, the files are
// the same on a rerun, and the roster holds its basic promises.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <stb_image.h>

#include "BalanceTable.h"
#include "PixelCanvas.h"
#include "data/GameContent.h"
#include "platform/Log.h"

namespace fs = std::filesystem;

namespace {

// Loaded once, on first use, and shared by the tests. A failed load is recorded against whichever
// test asked first, and the empty content returned keeps the reference valid.
const GameContent& Content() {
  static const GameContent content = [] {
    std::string error;
    auto c = GameContent::Load(MERGELING_ASSETS_DIR, &error);
    if (!c) ADD_FAILURE() << error;
    return c ? *c : GameContent{};
  }();
  return content;
}

// The row check below expects exactly 3 outcomes per row, so the two numbers must change together.
BalanceTable::Options ThreeSeeds() {
  BalanceTable::Options o;
  o.seeds = 3;
  return o;
}

// The duels are run once and shared, so tests must treat the rows as read-only. Stderr logging is
// switched off before the first battle.
const std::vector<BalanceTable::Row>& Rows() {
  static const std::vector<BalanceTable::Row> rows = [] {
    mg::Log::SetStderr(false);
    return BalanceTable::Run(Content(), ThreeSeeds(), nullptr);
  }();
  return rows;
}

// Binary mode keeps the comparison byte for byte, with no newline translation. A file that cannot
// be opened reads as an empty string.
std::string Read(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

TEST(BalanceTable, EveryPairingHasOneRowAndEachFormMeetsItsMergedForm) {
  const auto pairings = BalanceTable::Pairings(Content());
  ASSERT_EQ(Rows().size(), pairings.size());
  int merges = 0;
  for (const auto& [id, form] : Content().monsterConfigs) {
    // The number of other forms with the same star is how often this form must stand on side A.
    // With three forms of one star, each is A twice, so a pair is listed from both sides.
    int sameStar = 0;
    for (const auto& [other, f] : Content().monsterConfigs) sameStar += other != id && f.starNumber == form.starNumber;
    int asA = 0, mergedOneOnOne = 0, mergedTwoOnOne = 0;
    for (const auto& p : pairings) {
      if (p.a.form != id) continue;
      // A pairing against the form's own next form is a merge duel, told apart by whether one or
      // two of the lower form fight; everything else goes into the same-star count.
      if (p.b.form == form.nextFormId) (p.a.count == 2 ? mergedTwoOnOne : mergedOneOnOne)++;
      else ++asA;
    }
    EXPECT_EQ(asA, sameStar) << "form " << id;
    // A negative nextFormId marks a form that merges into nothing, so it has no merge duels to
    // expect.
    if (form.nextFormId >= 0) {
      EXPECT_EQ(mergedOneOnOne, 1) << "form " << id;
      EXPECT_EQ(mergedTwoOnOne, 1) << "form " << id;
      ++merges;
    }
  }
  // Without at least one merge the checks inside the loop above would pass without testing
  // anything.
  EXPECT_GT(merges, 0);
  for (const auto& r : Rows()) EXPECT_EQ(r.winsA + r.winsB + r.draws, 3);
}

TEST(BalanceTable, TheFilesDecodeAndARerunIsByteIdentical) {
  const fs::path dir = fs::path(::testing::TempDir()) / "balance_rerun";
  // Clears leftovers of an earlier run, so the comparison cannot read old files.
  fs::remove_all(dir);
  std::string error;
  ASSERT_TRUE(BalanceTable::Write((dir / "one").string(), Content(), Rows(), ThreeSeeds(), &error)) << error;
  // Runs the duels afresh instead of reusing Rows(), so the battles as well as the writer must
  // repeat exactly.
  const auto again = BalanceTable::Run(Content(), ThreeSeeds(), nullptr);
  ASSERT_TRUE(BalanceTable::Write((dir / "two").string(), Content(), again, ThreeSeeds(), &error)) << error;
  for (const char* file : {"duels.csv", "duels.png"})
    EXPECT_EQ(Read(dir / "one" / file), Read(dir / "two" / file)) << file;
  const std::string csv = Read(dir / "one" / "duels.csv");
  EXPECT_EQ(csv.substr(0, csv.find('\n')),
            "a,b,count_a,count_b,star_a,star_b,level,seeds,wins_a,wins_b,draws,win_rate_a,mean_seconds");
  int w = 0, h = 0, channels = 0;
  unsigned char* png = stbi_load((dir / "one" / "duels.png").string().c_str(), &w, &h, &channels, 4);
  ASSERT_NE(png, nullptr);
  EXPECT_GT(w, 100);
  EXPECT_GT(h, 100);
  stbi_image_free(png);
  fs::remove_all(dir);
}

TEST(BalanceTable, MergedFormsWinNineTimesInTenAndDrawsStayRare) {
  int mergeDuels = 0, mergedWins = 0;
  for (const auto& r : Rows()) {
    const int n = r.winsA + r.winsB + r.draws;
    // Whole-number form of draws / n <= 1/20. At three seeds a single draw gives 20 > 3, so here
    // it allows none.
    EXPECT_LE(r.draws * 20, n) << r.pairing.a.form << " v " << r.pairing.b.form;  // at most 5 %
    // Rows of unequal stars are taken as merge duels with the merged form on side B, which is why
    // winsB is summed.
    if (r.starA == r.starB) continue;
    mergeDuels += n;
    mergedWins += r.winsB;
  }
  ASSERT_GT(mergeDuels, 0);
  // Pooled over all merge duels, so one pairing may fall below the share. Of 30 duels, 27 wins
  // pass (270 >= 270) and 26 do not.
  EXPECT_GE(mergedWins * 10, mergeDuels * 9) << mergedWins << " of " << mergeDuels;
}

}  // namespace

#include "Campaign.h"

namespace {

TEST(Campaign, TheGreedyPlayerWinsEveryHandMadeLevelWithinThreeAttempts) {
  // Set here too, since this test may run alone, without Rows() having done it.
  mg::Log::SetStderr(false);
  Campaign::Options options;
  options.seeds = 10;
  const auto fights = Campaign::Run(Content(), options, nullptr);
  for (int seed = 1; seed <= options.seeds; ++seed)
    for (const auto& [level, config] : Content().levelConfigs) {
      // Counted per seed and level. A level that was never fought has 0 attempts, which passes the
      // limit of three but fails the check for a win.
      int attempts = 0;
      bool won = false;
      for (const auto& f : fights)
        if (f.seed == seed && f.level == level) {
          ++attempts;
          won = won || f.won;
        }
      EXPECT_TRUE(won) << "seed " << seed << " level " << level;
      EXPECT_LE(attempts, 3) << "seed " << seed << " level " << level;
    }
}

TEST(Campaign, TheFilesHoldEveryFightAndARerunIsByteIdentical) {
  Campaign::Options options;
  options.seeds = 3;
  const auto first = Campaign::Run(Content(), options, nullptr);
  const auto second = Campaign::Run(Content(), options, nullptr);
  const std::string csv = Campaign::Csv(first);
  EXPECT_EQ(csv, Campaign::Csv(second));
  // One newline per fight plus one for the header, so the last row must end in a newline too.
  EXPECT_EQ(static_cast<size_t>(std::count(csv.begin(), csv.end(), '\n')), first.size() + 1);
  EXPECT_EQ(csv.substr(0, csv.find('\n')), "seed,level,attempt,won,seconds,coins,board");
  const fs::path dir = fs::path(::testing::TempDir()) / "campaign_files";
  std::string error;
  ASSERT_TRUE(Campaign::Write(dir.string(), Content(), first, &error)) << error;
  int w = 0, h = 0, channels = 0;
  unsigned char* png = stbi_load((dir / "campaign.png").string().c_str(), &w, &h, &channels, 4);
  ASSERT_NE(png, nullptr);
  stbi_image_free(png);
  fs::remove_all(dir);
}

}  // namespace
