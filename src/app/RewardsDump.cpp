#include "app/RewardsDump.h"

#include "app/GameApp.h"
#include "app/TestAdNetwork.h"
#include "services/AdsManager.h"
#include "ui/BasePopup.h"

void RewardsDump::AddPopupDetails(const BasePopup& popup, mg::Json& entry) {
  (void)popup;
  (void)entry;
}

mg::Json RewardsDump::Ads(GameApp& app) {
  AdsManager* ads = AdsManager::Instance;
  if (!ads) return nullptr;
  mg::Json j = mg::Json::object();
  j["testing"] = ads->isTesting;
  j["units"] = {{"rewarded", ads->RewardedUnit()},
                {"interstitial", ads->InterstitialUnit()},
                {"banner", ads->BannerUnit()}};
  j["video"] = AdsManager::VideoStateName(ads->videoState());
  j["isVideoLoaded"] = ads->IsVideoLoaded();
  j["lastSource"] = ads->lastSource();
  mg::Json queue = mg::Json::array();
  if (TestAdNetwork* net = app.ads())
    for (auto d : net->directives()) queue.push_back(TestAdNetwork::DirectiveName(d));
  j["queue"] = queue;
  j["requests"] = ads->requests();
  j["paid"] = ads->paid();
  j["banner"] = ads->bannerAd().IsNull() ? "none" : (ads->bannerShown() ? "shown" : "loading");
  j["interstitial"] = ads->interstitial().IsNull() ? "none" : (ads->interstitialLoaded() ? "loaded" : "loading");
  j["listeners"] = {{"completed", ads->onRewardedVideoAdsCompleted.CodeListenerCount()},
                    {"closed", ads->onRewardedVideoAdsClosed.CodeListenerCount()}};
  return j;
}
