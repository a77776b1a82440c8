/*
 * Runs one rewarded video, one banner and one interstitial from the notices the ads service puts
 * in _queue. Update drains the queue and Handle routes a notice by comparing its ad handle with
 * the three held here. For the rewarded video, ShowRewardedVideoAds sets _showing, RewardStep pays
 * at most once per showing, and CloseStep tells the listeners, removes them and loads the next
 * video. The banner is shown as soon as it has loaded, while the interstitial waits for
 * OpenInterstitialAds.
 */
#include "services/AdsManager.h"

#include <charconv>

#include "data/PlayerManager.h"
#include "data/StringConstant.h"
#include "platform/FloatText.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "services/AdsSettings.h"
#include "services/AnalyticsEvents.h"

AdsManager* AdsManager::Instance = nullptr;

namespace {

// May be null, so callers test it before use.
mg::AdsService* Service() { return mg::Svc().ads; }

int32_t Level() { return PlayerManager::Instance ? PlayerManager::Instance->playerData.levelProgress : 0; }
int64_t Coins() { return PlayerManager::Instance ? PlayerManager::Instance->playerData.coin : 0; }

// A double in its shortest text ("1", "2.5").
std::string Number(double v) {
  char buf[32];
  auto r = mg::FloatToChars(buf, buf + sizeof buf, v);
  // Built from the start and end of the written text, so the buffer needs no terminator.
  return std::string(buf, r.ptr);
}

}  // namespace

const char* AdsManager::VideoStateName(VideoState state) {
  switch (state) {
    case VideoState::None: return "none";
    case VideoState::Loading: return "loading";
    case VideoState::Loaded: return "loaded";
    case VideoState::Showing: return "showing";
    case VideoState::Failed: return "failed";
  }
  return "none";
}

void AdsManager::Awake() {
  Instance = this;
  std::string error;
  if (auto settings = AdsSettings::Load(scene().services().assetsDir, &error)) {
    rewardedAdsId = settings->rewardedAdsId;
    intertitialAdsId = settings->intertitialAdsId;
    bannerAdsId = settings->bannerAdsId;
    isTesting = settings->isTesting;
  } else {
    // The unit ids keep the values they had; isTesting alone is changed.
    mg::Log::Error(error + "; the test ad units are used");
    isTesting = true;
  }
}

void AdsManager::Start() {
  // Fresh events discard listeners added earlier, so subscribe only after Start has run.
  onRewardedVideoAdsCompleted = mg::MyEvent{};
  onRewardedVideoAdsClosed = mg::MyEvent{};
  if (mg::AdsService* ads = Service()) ads->Initialize([] {});
  CreateAndLoadRewardedVideo();
  RequestBanner();
  RequestInterstitial();
}

void AdsManager::OnDestroy() {
  // The ads are destroyed only while this manager's scene is the current one.
  if (mg::Scene::HasCurrent() && mg::Scene::Current() == &scene())
    if (mg::AdsService* ads = Service())
      for (mg::AdHandle h : {_rewardedAd, _bannerAd, _interstitial})
        if (!h.IsNull()) ads->Destroy(h);
  // Checked so that destroying an older manager does not unset a newer one that has taken over
  // Instance.
  if (Instance == this) Instance = nullptr;
}

void AdsManager::CreateAndLoadRewardedVideo() {
  mg::AdsService* ads = Service();
  if (!ads) return;
  // Once the handle is replaced below, late notices of the old video match nothing in Handle and
  // are dropped.
  if (!_rewardedAd.IsNull()) ads->Destroy(_rewardedAd);
  _rewardedAd = ads->CreateRewardedVideo(RewardedUnit(), &_queue);
  _showing = false;
  _paidThisVideo = false;
  _videoState = VideoState::Loading;
  ads->Load(_rewardedAd);
}

void AdsManager::RequestBanner() {
  mg::AdsService* ads = Service();
  if (!ads) return;
  if (!_bannerAd.IsNull()) ads->Destroy(_bannerAd);
  // Reset here because the new banner stays hidden until its Loaded notice arrives.
  _bannerShown = false;
  _bannerAd = ads->CreateBanner(BannerUnit(), mg::BannerSize::AdaptiveFullWidth, mg::BannerPosition::Bottom, &_queue);
  ads->Load(_bannerAd);
}

void AdsManager::RequestInterstitial() {
  mg::AdsService* ads = Service();
  if (!ads) return;
  _interstitialLoaded = false;
  _interstitial = ads->CreateInterstitial(InterstitialUnit(), &_queue);
  ads->Load(_interstitial);
}

bool AdsManager::IsVideoLoaded() const {
  mg::AdsService* ads = Service();
  return ads && !_rewardedAd.IsNull() && !_showing && ads->IsLoaded(_rewardedAd);
}

void AdsManager::ShowRewardedVideoAds(const std::string& sourceCall) {
  AnalyticsEvents::RewardedVideoShow(Level(), sourceCall);
  // Counted before any check, so refused and not-ready requests are included.
  ++_requests;
  _lastSource = sourceCall;
  if (_showing) {
    mg::Log::Warning("rewarded video: one is showing; the request from \"" + sourceCall + "\" is refused");
    // A refusal raises no onVideoNotReady; that event is kept for a video that has not loaded.
    return;
  }
  if (IsVideoLoaded()) {
    // Set before Show, because HandleRewarded drops reward and close notices that find _showing
    // false.
    _showing = true;
    _paidThisVideo = false;
    _videoState = VideoState::Showing;
    // Service() needs no test here, since IsVideoLoaded has just returned true, which requires it.
    Service()->Show(_rewardedAd);
    return;
  }
  if (mg::AdsService* ads = Service(); ads && !_rewardedAd.IsNull()) ads->ReportNotReady(_rewardedAd);
  ShowNotReadyNotice();
}

void AdsManager::ShowNotReadyNotice() { onVideoNotReady.Invoke(); }

void AdsManager::OpenInterstitialAds() {
  mg::AdsService* ads = Service();
  if (ads && !_interstitial.IsNull() && ads->IsLoaded(_interstitial)) ads->Show(_interstitial);
}

void AdsManager::DestroyBanner() {
  if (_bannerAd.IsNull()) return;
  if (mg::AdsService* ads = Service()) ads->Destroy(_bannerAd);
  // Clearing the handle makes a second call do nothing and keeps RequestBanner from destroying the
  // same ad again.
  _bannerAd = {};
  _bannerShown = false;
}

void AdsManager::DestroyIntertitialAds() {
  if (_interstitial.IsNull()) return;
  if (mg::AdsService* ads = Service()) ads->Destroy(_interstitial);
  _interstitial = {};
  _interstitialLoaded = false;
}

void AdsManager::Update() {
  // Notices wait in the queue until this point, so the listeners of the reward and close events
  // run inside the frame update.
  for (const mg::AdNotice& notice : _queue.Drain()) Handle(notice);
}

void AdsManager::Handle(const mg::AdNotice& notice) {
  // The null tests matter because a destroyed banner or interstitial leaves a null handle, which a
  // notice without an ad would otherwise equal.
  if (!notice.ad.IsNull() && notice.ad == _rewardedAd) return HandleRewarded(notice);
  if (!notice.ad.IsNull() && notice.ad == _bannerAd) return HandleBanner(notice);
  if (!notice.ad.IsNull() && notice.ad == _interstitial) return HandleInterstitial(notice);
  mg::Log::Warning(std::string("ads: dropped \"") + mg::AdNoticeKindName(notice.kind) + "\" of ad " +
                   std::to_string(notice.ad.id) + ", which is no longer in use");
}

void AdsManager::HandleRewarded(const mg::AdNotice& notice) {
  using K = mg::AdNoticeKind;
  switch (notice.kind) {
    case K::Loaded:
      mg::Log::Info("HandleRewardedAdLoaded event received");
      // A load notice that arrives during a showing must not overwrite the Showing state.
      if (!_showing) _videoState = VideoState::Loaded;
      break;
    case K::FailedToLoad:
      // Not retried: the next video is created by the close step only.
      mg::Log::Info("HandleRewardedAdFailedToLoad event received with message: " + notice.message);
      if (!_showing) _videoState = VideoState::Failed;
      break;
    case K::Opening:
      mg::Log::Info("HandleRewardedAdOpening event received");
      break;
    case K::FailedToShow:
      mg::Log::Info("HandleRewardedAdFailedToShow event received with message: " + notice.message);
      if (!_showing) break;
      // Otherwise the requesting screen would wait for a close that never comes.
      mg::Log::Warning("rewarded video: the show failed; it counts as closed without a reward");
      CloseStep();
      break;
    case K::RewardEarned:
      // A second reward notice in one showing stops here, as does one that arrives after the
      // close.
      if (!_showing || _paidThisVideo) {
        mg::Log::Warning("rewarded video: a reward notice for a video that already paid or is not showing; dropped");
        break;
      }
      RewardStep(notice);
      break;
    case K::Closed:
      if (!_showing) {
        mg::Log::Warning("rewarded video: a close notice for a video that is not showing; dropped");
        break;
      }
      mg::Log::Info("HandleRewardedAdClosed event received");
      CloseStep();
      break;
  }
}

void AdsManager::RewardStep(const mg::AdNotice& notice) {
  // Set before the listeners run, so the video already counts as paid while they do.
  _paidThisVideo = true;
  ++_paid;
  onRewardedVideoAdsCompleted.Invoke();
  // Follows the event, so the coin balance reported includes coins the listeners added to the
  // player's data.
  AnalyticsEvents::RewardedVideoShowSuccess(Level(), Coins());
  mg::Log::Info("HandleRewardedAdRewarded event received for " + Number(notice.rewardAmount) + " " + notice.rewardType);
}

// Ends a showing, whether it was closed or failed to show. Both listener lists are emptied after
// the close event, so a listener that a close handler adds for the next video is removed too;
// subscribe after this step instead.
void AdsManager::CloseStep() {
  // Cleared before the event, so close listeners no longer find a video showing.
  _showing = false;
  onRewardedVideoAdsClosed.Invoke();
  // A listener left here would run for the next video.
  onRewardedVideoAdsCompleted.RemoveAllListeners();
  onRewardedVideoAdsClosed.RemoveAllListeners();
  // Comes last, since it replaces _rewardedAd and resets the flags for the next video.
  CreateAndLoadRewardedVideo();
}

void AdsManager::HandleBanner(const mg::AdNotice& notice) {
  // Other notices leave the banner as it is; a failed load is not retried here.
  if (notice.kind == mg::AdNoticeKind::Loaded) {
    if (mg::AdsService* ads = Service()) ads->Show(_bannerAd);
    _bannerShown = true;
  }
}

void AdsManager::HandleInterstitial(const mg::AdNotice& notice) {
  using K = mg::AdNoticeKind;
  switch (notice.kind) {
    case K::Loaded:
      _interstitialLoaded = true;
      mg::Log::Info("HandleAdLoaded event received");
      break;
    case K::FailedToLoad:
      mg::Log::Info("HandleFailedToReceiveAd event received with message: " + notice.message);
      break;
    case K::Opening:
      mg::Log::Info("HandleAdOpening event received");
      break;
    case K::Closed:
      // Spent: it is not requested again.
      _interstitialLoaded = false;
      mg::Log::Info("HandleAdClosed event received");
      break;
    // The remaining kinds change nothing for an interstitial.
    default:
      break;
  }
}
