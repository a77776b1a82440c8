/*
 * Copies the state of reward popups, the coin ledger and the ad manager into JSON. AddPopupDetails
 * extends an entry its caller has begun, while Ledger and Ads each build a value from a manager's
 * Instance, or JSON null when there is none. Rewards of popups and gifts of chests both pass
 * through Detail, so they have the same shape everywhere.
 */
#include "app/RewardsDump.h"

#include "app/GameApp.h"
#include "app/TestAdNetwork.h"
#include "data/PlayerManager.h"
#include "services/AdsManager.h"
#include "platform/ui/PrizeWheel.h"
#include "ui/BasePopup.h"
#include "ui/GameResultPopup.h"
#include "ui/OpenChestPanel.h"
#include "ui/RewardPopup.h"

namespace {

// There is no default case, so a compiler can warn when a new RewardType is not handled. The final
// return covers a value outside the named ones.
const char* TypeName(RewardType t) {
  switch (t) {
    case RewardType::COIN: return "COIN";
    case RewardType::MONSTER: return "MONSTER";
    case RewardType::CHEST: return "CHEST";
  }
  return "COIN";
}

mg::Json Detail(const RewardDetailInfo& d) {
  return {{"type", TypeName(d.type)}, {"amount", d.amount}, {"monsterId", d.monsterId}};
}

mg::Json Entries(const std::vector<RewardConfig>& list) {
  // Made an array at once, so an empty list prints as [] and not as null.
  mg::Json out = mg::Json::array();
  for (const RewardConfig& r : list) out.push_back(Detail(r.detailInfo));
  return out;
}

}  // namespace

void RewardsDump::AddPopupDetails(const BasePopup& popup, mg::Json& entry) {
  // The first matching type wins, so a class derived from another one in this chain would have to
  // be tested before its base.
  if (auto* result = dynamic_cast<const GameResultPopup*>(&popup)) {
    entry["resultState"] = result->resultState();
    entry["rewards"] = Entries(result->rewards());
    entry["isClaimed"] = result->isClaimed();
    entry["wheelOffered"] = result->wheelOffered();
    // The wheel may be absent: it then counts as not spinning, and the stop index is -1.
    entry["spinning"] = result->_luckyWheel && result->_luckyWheel->IsSpinning();
    entry["stopIndex"] = result->_luckyWheel ? result->_luckyWheel->stopIndex() : -1;
    entry["offer"] = result->offerId();
  } else if (auto* reward = dynamic_cast<const RewardPopup*>(&popup)) {
    entry["rewards"] = Entries(reward->rewards());
    entry["isClaimed"] = reward->isClaimed();
    entry["doubleShown"] = reward->doubleShown();
    entry["offer"] = reward->offerId();
  } else if (auto* chest = dynamic_cast<const OpenChestPanel*>(&popup)) {
    mg::Json gifts = mg::Json::array();
    for (const RewardDetailInfo& g : chest->gifts()) gifts.push_back(Detail(g));
    entry["gifts"] = gifts;
    entry["revealed"] = chest->revealed();
    entry["isClaimed"] = chest->isClaimed();
    entry["offer"] = chest->offerId();
  }
}

mg::Json RewardsDump::Ledger() {
  PlayerManager* pm = PlayerManager::Instance;
  // Null tells "no player manager" apart from the empty array of a ledger without entries.
  if (!pm) return nullptr;
  mg::Json out = mg::Json::array();
  pm->ledger().ForEach([&out](const CoinLedger::Entry& e) {
    out.push_back({{"n", e.n},
                   {"reason", CoinReasonName(e.reason)},
                   {"offer", e.offerId},
                   {"amount", e.amount},
                   {"balance", e.balance}});
  });
  return out;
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
  // Without a test network the queue stays an empty array, so the key is present either way.
  if (TestAdNetwork* net = app.ads())
    for (auto d : net->directives()) queue.push_back(TestAdNetwork::DirectiveName(d));
  j["queue"] = queue;
  j["requests"] = ads->requests();
  j["paid"] = ads->paid();
  // The null test comes first: no ad object is "none", and an object that is not yet shown is
  // "loading". The interstitial below follows the same pattern with "loaded".
  j["banner"] = ads->bannerAd().IsNull() ? "none" : (ads->bannerShown() ? "shown" : "loading");
  j["interstitial"] = ads->interstitial().IsNull() ? "none" : (ads->interstitialLoaded() ? "loaded" : "loading");
  // Counts that grow from one dump to the next point to handlers that were added and not removed.
  j["listeners"] = {{"completed", ads->onRewardedVideoAdsCompleted.CodeListenerCount()},
                    {"closed", ads->onRewardedVideoAdsClosed.CodeListenerCount()}};
  return j;
}
