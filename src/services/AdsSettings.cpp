/*
 * Loads the ad ids and the test flag in stages: the file's text, its JSON, the presence of each
 * member, the reader's own checks, and last that no id is empty. The first stage to fail ends the
 * load with one message, so a returned value has passed them all.
 */
#include "services/AdsSettings.h"

#include "data/RecordReader.h"
#include "platform/Json.h"
#include "platform/Resources.h"

void AdsSettings::Read(RecordReader& r) {
  r.Read("rewardedAdsId", rewardedAdsId);
  r.Read("intertitialAdsId", intertitialAdsId);
  r.Read("bannerAdsId", bannerAdsId);
  r.Read("isTesting", isTesting);
  r.RejectUnknown();
}

std::optional<AdsSettings> AdsSettings::Load(const std::string& assetsDir, std::string* error) {
  mg::Resources res(assetsDir);
  const std::string name = res.DisplayName(kFile);
  auto fail = [&](const std::string& why) -> std::optional<AdsSettings> {
    if (error) *error = name + ": " + why;
    return std::nullopt;
  };
  std::string why;
  auto text = res.ReadText(kFile, &why);
  if (!text) {
    // The message from `ReadText` is passed on as it stands, without the prefix that `fail` puts
    // before the others.
    if (error) *error = why;
    return std::nullopt;
  }
  auto json = mg::ParseJson(*text, &why);
  if (!json) return fail("not valid JSON (" + why + ")");
  if (!json->is_object()) return fail("expected a JSON object");
  // Reports the first absent member in this order: a file lacking both bannerAdsId and isTesting
  // names bannerAdsId.
  for (const char* field : {"rewardedAdsId", "intertitialAdsId", "bannerAdsId", "isTesting"})
    if (!json->contains(field)) return fail(std::string("field \"") + field + "\": missing");
  AdsSettings s;
  RecordReader r(*json, RecordReader::Mode::Strict);
  s.Read(r);
  if (!r.ok()) return fail(r.problem());
  for (const auto& [field, value] : {std::pair<const char*, const std::string*>{"rewardedAdsId", &s.rewardedAdsId},
                                     {"intertitialAdsId", &s.intertitialAdsId},
                                     {"bannerAdsId", &s.bannerAdsId}})
    if (value->empty()) return fail(std::string("field \"") + field + "\": must not be empty");
  return s;
}
