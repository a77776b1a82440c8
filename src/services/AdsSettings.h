#pragma once
// The deployment's ad settings, "settings/ads.json" in the assets folder:
//   {"rewardedAdsId": "...", "intertitialAdsId": "...", "bannerAdsId": "...", "isTesting": true}
// Every member is required; ids must not be empty.
#include <optional>
#include <string>

class RecordReader;

class AdsSettings {
 public:
  static constexpr const char* kFile = "settings/ads.json";

  std::string rewardedAdsId;
  std::string intertitialAdsId;
  std::string bannerAdsId;
  bool isTesting = true;

  void Read(RecordReader& r);
  // The settings, or nothing with one line naming the file and field in `error`.
  static std::optional<AdsSettings> Load(const std::string& assetsDir, std::string* error);
};
