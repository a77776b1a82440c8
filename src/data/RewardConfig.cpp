/*
 * Reads and writes a reward entry and draws the gifts its chest yields. GetRewards either copies
 * the whole gift list or takes a count from the scene's random generator and then one unit value
 * per slot, which GiftIndexFor turns into a gift by walking the running sum of the rates. The
 * logged ranges add the rates in that same order, so they show the bounds the draw uses.
 */
#include "data/RewardConfig.h"

#include <algorithm>
#include <charconv>
#include <string>

#include "data/RecordReader.h"
#include "platform/FloatText.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/Scene.h"

namespace {

// A float in its shortest round-trip text ("0.3", "1", "0.70000005").
std::string FloatText(float v) {
  char buf[32];
  auto r = mg::FloatToChars(buf, buf + sizeof buf, v);
  return std::string(buf, r.ptr);
}

}  // namespace

void RewardConfig::Read(RecordReader& r) {
  r.ReadRecord("detailInfo", detailInfo);
  r.ReadList("gifts", gifts);
  r.Read("giftNumberRange", giftNumberRange);
  r.RejectUnknown();
}

mg::Json RewardConfig::ToJson() const {
  mg::Json j = mg::Json::object();
  j["detailInfo"] = detailInfo.ToJson();
  mg::Json list = mg::Json::array();
  for (const auto& g : gifts) list.push_back(g.ToJson());
  j["gifts"] = std::move(list);
  j["giftNumberRange"] = mg::ToJson(giftNumberRange);
  return j;
}

std::vector<RewardDetailInfo> RewardConfig::GetRewards() const {
  // Returns before the generator is touched, so this case draws no random number.
  if (giftNumberRange == mg::Int2{0, 0}) return gifts;

  mg::Random& random = *mg::Svc().random;
  const int n = random.Range(giftNumberRange.x, giftNumberRange.y);

  // The ranges, written out for whoever tunes the rates.
  float sum = 0;
  for (size_t j = 0; j < gifts.size(); ++j) {
    const float start = sum;
    sum += gifts[j].rate;
    mg::Log::Error("previousMax: " + FloatText(start) + "---nextMax: " + FloatText(sum));
  }

  std::vector<RewardDetailInfo> out;
  // A negative count would turn into a huge size_t; held at 0, it reserves nothing and the loop
  // does not run.
  out.reserve(static_cast<size_t>(std::max(n, 0)));
  for (int slot = 0; slot < n; ++slot) {
    const float v = random.Value();
    mg::Log::Error("randomValue: " + FloatText(v));
    const int32_t chosen = GiftIndexFor(gifts, v);
    if (chosen < 0) {
      mg::Log::Error("chest: no gift has a rate above 0; slot " + std::to_string(slot) + " yields nothing");
      continue;
    }
    out.push_back(gifts[static_cast<size_t>(chosen)]);
  }
  return out;
}

int32_t RewardConfig::GiftIndexFor(const std::vector<RewardDetailInfo>& gifts, float v) {
  float start = 0;
  int32_t lastPositive = -1;
  for (size_t j = 0; j < gifts.size(); ++j) {
    const float end = start + gifts[j].rate;
    // With rates 0.5, 0.25, 0.25 and v = 0.6, the first range ends at 0.5 and the second, up to
    // 0.75, holds v: index 1. A rate of 0 makes an empty range that nothing can hit.
    if (start <= v && v < end) return static_cast<int32_t>(j);
    if (gifts[j].rate > 0) lastPositive = static_cast<int32_t>(j);
    start = end;
  }
  // v = 1.0 lands past the last range even when the rates add up to 1.
  return lastPositive;
}
