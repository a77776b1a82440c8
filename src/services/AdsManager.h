#pragma once
// The one controller of the advertising service. At start-up it loads a
// rewarded video, a bottom banner and an interstitial; on request it shows
// the video and tells the requesting screen through two events when the
// reward was earned and when the video closed.
//
// How a screen asks for a video:
//   auto* ads = AdsManager::Instance;
//   ads->onRewardedVideoAdsCompleted.RemoveAllListeners();
//   ads->onRewardedVideoAdsCompleted.AddListener(this, "Grant", [this] { ... });
//   // optional, to react to every close (earned or not):
//   ads->onRewardedVideoAdsClosed.RemoveAllListeners();
//   ads->onRewardedVideoAdsClosed.AddListener(this, "Back", [this] { ... });
//   ads->ShowRewardedVideoAds("claim_x2_reward");
//
// Guarantees: a shown video pays at most once, and only the one showing now
// (repeated or late reward notices, and notices of replaced ads, are logged
// and dropped); after every close both events lose their code-added
// listeners, so nothing fires for the next video; a failed show counts as a
// close without reward. Notices are acted on in Update only, on the main thread.
#include <cstdint>
#include <string>

#include "platform/AdNoticeQueue.h"
#include "platform/Ads.h"
#include "platform/Event.h"
#include "platform/GameObject.h"

class AdsManager : public mg::Behaviour {
 public:
  static AdsManager* Instance;
  static constexpr float kNotReadySeconds = 2.0f;

  enum class VideoState { None, Loading, Loaded, Showing, Failed };
  static const char* VideoStateName(VideoState state);

  mg::MyEvent onRewardedVideoAdsCompleted;
  mg::MyEvent onRewardedVideoAdsClosed;
  // A video was asked for and none is ready: the view tells the player.
  mg::Event<> onVideoNotReady;

  // From settings/ads.json (Awake); with isTesting the network's test ids are used.
  std::string rewardedAdsId;
  std::string intertitialAdsId;
  std::string bannerAdsId;
  bool isTesting = true;
  const std::string _rewardedAdsIdTest = mg::TestAdUnits::kRewardedVideo;
  const std::string _interstitialAdsIdTest = mg::TestAdUnits::kInterstitial;
  const std::string _bannerAdsIdTest = mg::TestAdUnits::kBanner;

  // The current rewarded video has finished loading.
  bool IsVideoLoaded() const;
  void ShowRewardedVideoAds(const std::string& sourceCall);
  // Shows the interstitial if it has loaded; otherwise nothing.
  void OpenInterstitialAds();
  void DestroyBanner();
  void DestroyIntertitialAds();

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  // For the dump and tests.
  VideoState videoState() const { return _videoState; }
  bool isShowing() const { return _showing; }
  const std::string& lastSource() const { return _lastSource; }
  int32_t requests() const { return _requests; }
  int32_t paid() const { return _paid; }
  mg::AdHandle rewardedAd() const { return _rewardedAd; }
  mg::AdHandle bannerAd() const { return _bannerAd; }
  mg::AdHandle interstitial() const { return _interstitial; }
  bool bannerShown() const { return _bannerShown; }
  bool interstitialLoaded() const { return _interstitialLoaded; }
  const std::string& RewardedUnit() const { return isTesting ? _rewardedAdsIdTest : rewardedAdsId; }
  const std::string& InterstitialUnit() const { return isTesting ? _interstitialAdsIdTest : intertitialAdsId; }
  const std::string& BannerUnit() const { return isTesting ? _bannerAdsIdTest : bannerAdsId; }
  mg::AdNoticeQueue& queue() { return _queue; }

 private:
  void CreateAndLoadRewardedVideo();
  void RequestBanner();
  void RequestInterstitial();
  void Handle(const mg::AdNotice& notice);
  void HandleRewarded(const mg::AdNotice& notice);
  void HandleBanner(const mg::AdNotice& notice);
  void HandleInterstitial(const mg::AdNotice& notice);
  void RewardStep(const mg::AdNotice& notice);
  void CloseStep();
  void ShowNotReadyNotice();

  mg::AdNoticeQueue _queue;
  mg::AdHandle _rewardedAd, _bannerAd, _interstitial;
  VideoState _videoState = VideoState::None;
  bool _showing = false;          // the current video was shown and has not closed
  bool _paidThisVideo = false;
  bool _bannerShown = false;
  bool _interstitialLoaded = false;
  std::string _lastSource;
  int32_t _requests = 0;
  int32_t _paid = 0;
};
