/*
 * Checks how a chest turns its gift list into rewards, and the coin arithmetic that holds at the
 * int64 limits. The draw tests build chests from coin gifts and call GetRewards inside a current
 * scene with a seeded generator, telling gifts apart by their amounts. GiftIndexFor is tested
 * without a scene, since it takes the drawn value as an argument. The arithmetic tests are plain
 * tables of inputs and results.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <vector>

#include "data/Coins.h"
#include "data/RewardConfig.h"
#include "platform/Clock.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/Scene.h"

namespace {

constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
constexpr int64_t kMin = std::numeric_limits<int64_t>::min();

RewardDetailInfo Coin(int64_t amount, float rate) {
  RewardDetailInfo d;
  d.type = RewardType::COIN;
  d.amount = amount;
  d.rate = rate;
  return d;
}

RewardConfig Chest(std::vector<RewardDetailInfo> gifts, mg::Int2 range) {
  RewardConfig c;
  c.detailInfo.type = RewardType::CHEST;
  c.gifts = std::move(gifts);
  c.giftNumberRange = range;
  return c;
}

// Member order matters: scene is initialised through MakeServices, which hands out the addresses
// of clock and random, so both must be declared before it. sceneCurrent comes last and so is
// destroyed before the scene it refers to.
struct DrawFixture : ::testing::Test {
  mg::SteppedClock clock;
  mg::Random random{11};
  mg::Scene scene{MakeServices()};
  mg::Scene::MakeCurrent sceneCurrent{scene};
  mg::Services MakeServices() {
    mg::Services s;
    s.clock = &clock;
    s.random = &random;
    return s;
  }
  // The amounts a chest yields, as a list.
  std::vector<int64_t> Amounts(const RewardConfig& chest) {
    std::vector<int64_t> out;
    for (const auto& g : chest.GetRewards()) out.push_back(g.amount);
    return out;
  }
};

TEST_F(DrawFixture, ZeroRangeYieldsEveryGiftInOrderWithoutDrawing) {
  const RewardConfig chest = Chest({Coin(1, 0), Coin(2, 0.9f), Coin(3, 0.1f)}, {0, 0});
  // A copy of the generator's state: if GetRewards drew even one number, the two next values
  // compared below would come from different points of the sequence.
  mg::Random before = random;
  EXPECT_EQ(Amounts(chest), (std::vector<int64_t>{1, 2, 3}));
  EXPECT_EQ(random.NextU32(), before.NextU32());
}

TEST_F(DrawFixture, GiftCountsStayInTheHalfOpenRange) {
  struct Case {
    mg::Int2 range;
    size_t low, high;  // inclusive
  };
  // Equal ends such as {2, 2} mean exactly that count, and {6, 6} asks for more than the two
  // gifts, so gifts repeat. {0, 1} can only give 0, unlike {0, 0}, which yields the whole list.
  const Case cases[] = {{{2, 2}, 2, 2}, {{1, 3}, 1, 2}, {{0, 1}, 0, 0}, {{6, 6}, 6, 6}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "(" << c.range.x << ", " << c.range.y << ")");
    const RewardConfig chest = Chest({Coin(1, 0.5f), Coin(2, 0.5f)}, c.range);
    // Slots 0 to 6, as 6 is the largest count in the cases.
    std::vector<bool> seen(7);
    for (int i = 0; i < 200; ++i) {
      const size_t n = chest.GetRewards().size();
      ASSERT_GE(n, c.low);
      ASSERT_LE(n, c.high);
      seen[n] = true;
    }
    for (size_t n = c.low; n <= c.high; ++n) EXPECT_TRUE(seen[n]) << n << " never drawn";
  }
}

TEST(GiftIndexFor, PicksTheRangeHoldingTheValue) {
  struct Case {
    const char* name;
    std::vector<float> rates;
    float v;
    int32_t index;
  };
  // Rates lay half-open ranges end to end from 0. For {0.3, 0, 0.7} they are [0, 0.3), [0.3, 0.3)
  // and [0.3, 1), so 0.3 skips the empty middle one and gives index 2.
  const Case cases[] = {
      {"start of the first", {0.5f, 0.5f}, 0.0f, 0},
      {"a border belongs to the range it starts", {0.5f, 0.5f}, 0.5f, 1},
      {"1.0 is past every range: the last positive", {0.5f, 0.5f}, 1.0f, 1},
      {"past the end skips trailing zero rates", {0.6f, 0.4f, 0.0f}, 1.0f, 1},
      {"an empty range is never chosen", {0.3f, 0.0f, 0.7f}, 0.3f, 2},
      {"rates short of 1", {0.2f, 0.2f}, 0.9f, 1},
      {"all zero", {0.0f, 0.0f}, 0.5f, -1},
      {"no gifts", {}, 0.5f, -1},
  };
  for (const Case& c : cases) {
    std::vector<RewardDetailInfo> gifts;
    for (size_t i = 0; i < c.rates.size(); ++i) gifts.push_back(Coin(static_cast<int64_t>(i), c.rates[i]));
    EXPECT_EQ(RewardConfig::GiftIndexFor(gifts, c.v), c.index) << c.name;
  }
}

TEST_F(DrawFixture, ZeroRateGiftsNeverComeOutAndAllZeroYieldsNothing) {
  const RewardConfig chest = Chest({Coin(1, 0.3f), Coin(2, 0), Coin(3, 0.7f)}, {6, 6});
  int ones = 0;
  for (int i = 0; i < 500; ++i)
    for (int64_t a : Amounts(chest)) {
      ASSERT_NE(a, 2);
      ones += a == 1;
    }
  // 500 rounds of 6 gifts make 3000 draws. The standard deviation of the share is about 0.008, so
  // 0.04 leaves nearly five of them.
  EXPECT_NEAR(ones / 3000.0, 0.3, 0.04);

  const int errors = mg::Log::Count(mg::LogLevel::Error);
  EXPECT_TRUE(Chest({Coin(1, 0), Coin(2, 0)}, {2, 2}).GetRewards().empty());
  EXPECT_TRUE(Chest({}, {2, 2}).GetRewards().empty());
  EXPECT_GT(mg::Log::Count(mg::LogLevel::Error), errors);
  EXPECT_NE(mg::Log::LastLine().find("yields nothing"), std::string::npos);
}

TEST(CoinsSaturating, HoldsAtTheLimits) {
  struct Case {
    int64_t a, b, product;
  };
  // kMax / 2 + 1 is 2^62, and doubled it is one past kMax; kMax / 2 doubled is kMax - 1 and still
  // fits. kMin times -1 is 2^63, which int64_t cannot hold.
  const Case products[] = {
      {10, 1000, 10000},          {kMax, 2, kMax},     {kMax / 2 + 1, 2, kMax},
      {kMax / 2, 2, kMax - 1},    {-kMax, 2, kMin},    {kMin, -1, kMax},
      {3, 0, 0},                  {kMin, 1, kMin},     {-4, -5, 20},
  };
  for (const Case& c : products)
    EXPECT_EQ(MultiplyCoinsSaturating(c.a, c.b), c.product) << c.a << " x " << c.b;

  struct Power {
    int32_t exponent;
    int64_t factor, result;
  };
  // 2^53 x 1000 is about 9.007e18, under the limit of about 9.223e18, while 2^54 x 1000 is over
  // it. Exponent -1 gives 0, not 500. The huge exponent matters because shifting a 64-bit value by
  // 64 or more is undefined.
  const Power powers[] = {
      {10, 1000, 1'024'000},  {0, 1000, 1000},  {-1, 1000, 0},       {53, 1000, 9007199254740992000}, {54, 1000, kMax},
      {52, 1000, 4503599627370496000}, {62, 1, int64_t{1} << 62}, {63, 1, kMax}, {2'000'000'000, 1000, kMax},
      {70, -1, kMin},
  };
  for (const Power& p : powers)
    EXPECT_EQ(PowerOfTwoTimesSaturating(p.exponent, p.factor), p.result) << "2^" << p.exponent;
}

}  // namespace
