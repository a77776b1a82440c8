#pragma once
// The mobile advertising service: rewarded videos, interstitials and banners,
// each created for an ad-unit id and named afterwards by its handle.
//
// Every notification (loaded, failed to load, opening, failed to show, reward
// earned, closed) names the ad it is about and is posted to the queue given
// when the ad was created. A network may post from any thread; the game
// drains the queue on the main thread once per frame, so nothing it does in
// answer runs on the network's thread.
#include <cstdint>
#include <functional>
#include <string>

namespace mg {

class AdNoticeQueue;

enum class AdFormat { RewardedVideo, Interstitial, Banner };
enum class BannerSize { AdaptiveFullWidth };
enum class BannerPosition { Bottom, Top };

struct AdHandle {
  uint32_t id = 0;  // 0 is never issued
  bool IsNull() const { return id == 0; }
  bool operator==(const AdHandle&) const = default;
};

enum class AdNoticeKind { Loaded, FailedToLoad, Opening, FailedToShow, RewardEarned, Closed };
const char* AdNoticeKindName(AdNoticeKind kind);

struct AdNotice {
  AdHandle ad;
  AdNoticeKind kind = AdNoticeKind::Loaded;
  std::string message;      // the error of a failed load or show
  std::string rewardType;   // reward earned: the unit's reward type and amount
  double rewardAmount = 0;
};

// The ad-unit ids a network publishes for testing: they always fill, never bill.
struct TestAdUnits {
  static constexpr const char* kRewardedVideo = "test/rewarded-video";
  static constexpr const char* kInterstitial = "test/interstitial";
  static constexpr const char* kBanner = "test/banner";
};

class AdsService {
 public:
  virtual ~AdsService() = default;
  // `done` runs on a later Poll, once the network is ready.
  virtual void Initialize(std::function<void()> done) = 0;
  // A new ad, not yet loading. `queue` receives its notifications until it is destroyed.
  virtual AdHandle CreateRewardedVideo(const std::string& unitId, AdNoticeQueue* queue) = 0;
  virtual AdHandle CreateInterstitial(const std::string& unitId, AdNoticeQueue* queue) = 0;
  virtual AdHandle CreateBanner(const std::string& unitId, BannerSize size, BannerPosition position,
                                AdNoticeQueue* queue) = 0;
  // Loads with a default request; the outcome arrives as Loaded or FailedToLoad.
  virtual void Load(AdHandle ad) = 0;
  virtual bool IsLoaded(AdHandle ad) const = 0;
  // Shows a loaded ad (a banner: makes it visible). Opening, then reward and
  // close notifications follow; a failure arrives as FailedToShow.
  virtual void Show(AdHandle ad) = 0;
  // Removes the ad; no notification about it is posted afterwards.
  virtual void Destroy(AdHandle ad) = 0;
  // Tells the network a request found this ad not ready (it counts unfilled requests).
  virtual void ReportNotReady(AdHandle ad) { (void)ad; }
  // Advances the network by a frame of `dt` seconds; the app calls it once per frame.
  virtual void Poll(float dt) = 0;
};

}  // namespace mg
