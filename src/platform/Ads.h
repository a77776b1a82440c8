#pragma once
// The mobile advertising service: rewarded video, interstitial and banner.
// Notifications may arrive on any thread; the game's manager hands them over to
// the main thread before acting on them.
#include <functional>
#include <string>

namespace mg {

class AdsService {
 public:
  virtual ~AdsService() = default;
  virtual void Initialize(const std::string& appKey, bool testMode) = 0;
  virtual bool IsRewardedVideoReady() const = 0;
  virtual void LoadRewardedVideo() = 0;
  virtual void ShowRewardedVideo(const std::string& placement) = 0;
  virtual void LoadInterstitial() = 0;
  virtual bool IsInterstitialReady() const = 0;
  virtual void ShowInterstitial() = 0;
  virtual void ShowBanner() = 0;
  virtual void HideBanner() = 0;
  // Advances the service; the app calls it once per frame with the step.
  virtual void Poll(float dt) = 0;

  std::function<void(bool available)> onRewardedVideoAvailabilityChanged;
  std::function<void()> onRewardedVideoOpened;
  std::function<void(std::string placement)> onRewardedVideoRewarded;
  std::function<void()> onRewardedVideoClosed;
  std::function<void(std::string error)> onRewardedVideoShowFailed;
};

}  // namespace mg
