/*
 * Covers the player's profile as plain data: the edits to its desk and collection lists, and the
 * trip to JSON text and back. Writing is checked against one exact string. Reading is checked with
 * complete, partial and damaged input, where FromJson keeps what it can and reports the first
 * problem through its second argument.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/PlayerData.h"

namespace {

using mg::Int2;

// In an entry x is the form and y the tile. Forms 0 and 1 both stand on tile 3, so the first
// removal takes {1, 3}, the later of the two, and the others keep their order.
TEST(PlayerData, RemoveMonsterTakesTheLatestEntryOnThatTile) {
  PlayerData p;
  p.monsterOnDesk = {{0, 3}, {15, 4}, {1, 3}, {16, 5}};
  p.RemoveMonster(3);
  EXPECT_EQ(p.monsterOnDesk, (std::vector<Int2>{{0, 3}, {15, 4}, {16, 5}}));
  p.RemoveMonster(9);  // no entry there
  EXPECT_EQ(p.monsterOnDesk, (std::vector<Int2>{{0, 3}, {15, 4}, {16, 5}}));
  p.RemoveMonster(3);
  // By now tile 3 is empty, so this second call must change nothing.
  p.RemoveMonster(3);
  EXPECT_EQ(p.monsterOnDesk, (std::vector<Int2>{{15, 4}, {16, 5}}));
}

TEST(PlayerData, CollectionKeepsEachFormOnceInOrderOfFirstAcquisition) {
  PlayerData p;
  // The repeated 15 and 0 are ignored and do not move to the end.
  for (int32_t id : {15, 0, 15, 16, 0}) p.AddToMonsterCollection(id);
  EXPECT_EQ(p.monsterPool, (std::vector<int32_t>{15, 0, 16}));
}

// The coin count is larger than 32 bits can hold, so a narrowing anywhere on the way to text or
// back would show. One spin time is left unset to cover an empty text member.
PlayerData Sample() {
  PlayerData p;
  p.monsterOnDesk = {{0, 3}, {15, 0}};
  p.monsterPool = {0, 15};
  p.coin = 12345678901;
  p.loseStreak = 2;
  p.levelProgress = 4;
  p.nextTimeDailyLuckySpin = "03/07/2024 14:05:09";
  p.availableDailySpinVideo = 5;
  p.availableDailySpinFree = 1;
  p.currentVersion = "0.2.0";
  return p;
}

// Compares the whole text, so renaming, adding or reordering a saved member fails here.
TEST(PlayerData, SavedFormIsOneObjectWithTheFieldsInOrder) {
  EXPECT_EQ(Sample().ToString(),
            R"({"monsterOnDesk":[{"x":0,"y":3},{"x":15,"y":0}],"monsterPool":[0,15],)"
            R"("coin":12345678901,"loseStreak":2,"levelProgress":4,)"
            R"("nextTimeDailyLuckySpinVideo":"","nextTimeDailyLuckySpin":"03/07/2024 14:05:09",)"
            R"("availableDailySpinVideo":5,"availableDailySpinFree":1,"currentVersion":"0.2.0","lastOfferId":0})");
}

TEST(PlayerData, AnUnclaimedResultIsWrittenOnlyWhileItWaits) {
  PlayerData p = Sample();
  // The member is left out entirely while nothing waits, not written as an empty object.
  EXPECT_EQ(p.ToJson().count("pendingResult"), 0u);
  p.lastOfferId = 9;
  p.pendingResult.offerId = 9;
  p.pendingResult.resultState = 1;
  RewardConfig chest;
  chest.detailInfo.type = RewardType::CHEST;
  chest.gifts.resize(2);
  chest.gifts[1].type = RewardType::MONSTER;
  chest.gifts[1].monsterId = 16;
  chest.gifts[1].rate = 0.5f;
  chest.giftNumberRange = {1, 3};
  p.pendingResult.rewards = {chest};
  // A starting text that must be gone afterwards: FromJson has to clear the problem on success,
  // not just leave it alone.
  std::string problem = "unset";
  PlayerData back = PlayerData::FromJson(mg::Json::parse(p.ToString()), &problem);
  EXPECT_EQ(problem, "");
  EXPECT_EQ(back.ToString(), p.ToString());
  // The equal texts above would not reveal a gift field that is never written. Comparing the gift
  // itself can.
  EXPECT_EQ(back.pendingResult.rewards.at(0).gifts.at(1), chest.gifts[1]);
  // A profile from before: nothing pending, the counter at 0.
  back = PlayerData::FromJson(mg::Json::parse(R"({"coin": 5})"), &problem);
  EXPECT_FALSE(back.pendingResult.pending());
  EXPECT_EQ(back.lastOfferId, 0);
}

TEST(PlayerData, ReadsBackWhatItWrites) {
  const PlayerData p = Sample();
  std::string problem = "unset";
  PlayerData back = PlayerData::FromJson(mg::Json::parse(p.ToString()), &problem);
  EXPECT_EQ(problem, "");
  EXPECT_EQ(back.ToString(), p.ToString());
}

// Lets a profile with fewer or more members than the current ones load without being reported as
// damaged.
TEST(PlayerData, MissingMembersKeepDefaultsAndUnknownOnesAreIgnored) {
  std::string problem;
  PlayerData p = PlayerData::FromJson(
      mg::Json::parse(R"({"coin": 50, "levelProgress": 3, "favouriteColour": "green"})"), &problem);
  EXPECT_EQ(problem, "");
  EXPECT_EQ(p.coin, 50);
  EXPECT_EQ(p.levelProgress, 3);
  EXPECT_TRUE(p.monsterOnDesk.empty());
  EXPECT_EQ(p.currentVersion, "");
  EXPECT_EQ(p.availableDailySpinVideo, 0);
}

TEST(PlayerData, WrongMembersKeepDefaultsAndTheFirstIsNamed) {
  std::string problem;
  PlayerData p = PlayerData::FromJson(
      mg::Json::parse(R"({"monsterOnDesk": [{"x": 1, "y": 2}, 7, {"x": 3, "y": 4}],
                          "coin": "lots", "levelProgress": 5, "currentVersion": null})"),
      &problem);
  // The coin and the version are wrong too, but only the first problem is named. The index counts
  // from 0, so [1] is the 7.
  EXPECT_EQ(problem, "field \"monsterOnDesk[1]\": expected an object with x and y");
  // One bad entry does not cost its neighbours.
  EXPECT_EQ(p.monsterOnDesk, (std::vector<Int2>{{1, 2}, {3, 4}}));
  EXPECT_EQ(p.coin, 0);
  EXPECT_EQ(p.levelProgress, 5);
  EXPECT_EQ(p.currentVersion, "");
}

// Form 0 exists, so filling in 0 for an unreadable x would hand the player a monster. The whole
// entry is dropped instead. 4.5 is not cut to 4, and 5000000000 is refused because a 32-bit
// integer ends at 2147483647.
TEST(PlayerData, DeskEntryWithAMemberMissingOrUnreadableIsLeftOutNotReadAsFormZero) {
  struct Case {
    const char* entry;
    const char* problem;
  };
  const Case cases[] = {
      {R"({"x": "seven", "y": 4})", "field \"monsterOnDesk[1].x\": expected a 32-bit integer"},
      {R"({"x": 5, "y": 4.5})", "field \"monsterOnDesk[1].y\": expected a 32-bit integer"},
      {R"({"x": 5})", "field \"monsterOnDesk[1].y\": missing"},
      {R"({"y": 4})", "field \"monsterOnDesk[1].x\": missing"},
      {R"({"x": 5000000000, "y": 4})", "field \"monsterOnDesk[1].x\": expected a 32-bit integer"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.entry);
    std::string problem;
    // The bad entry sits between two good ones, which shows that reading continues after it.
    PlayerData p = PlayerData::FromJson(
        mg::Json::parse(std::string(R"({"monsterOnDesk": [{"x": 1, "y": 2}, )") + c.entry + R"(, {"x": 3, "y": 5}]})"),
        &problem);
    EXPECT_EQ(problem, c.problem);
    EXPECT_EQ(p.monsterOnDesk, (std::vector<Int2>{{1, 2}, {3, 5}}));
  }
}

}  // namespace
