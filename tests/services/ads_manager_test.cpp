/*
 * Drives the ads manager through whole ad lives with a scripted backend and two recording
 * analytics services. All of them, and the listeners a test adds, write into one journal, so a
 * test can check the order of events across them as well as their number. The backend sends no
 * notices itself: a test posts them to the manager's queue, and they take effect at the next scene
 * tick. Set-up ticks once, so each test begins with a video, a banner and an interstitial created
 * and loading.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "platform/AdNoticeQueue.h"
#include "platform/Ads.h"
#include "platform/Analytics.h"
#include "platform/Clock.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "services/AdsManager.h"

namespace {

using mg::AdHandle;
using mg::AdNoticeKind;

// Everything that happens, in order, across the backend, analytics and listeners.
using Journal = std::vector<std::string>;

// A backend whose notices the test posts by hand.
class ScriptedAds : public mg::AdsService {
 public:
  explicit ScriptedAds(Journal& j) : journal(j) {}
  Journal& journal;
  std::map<uint32_t, std::string> kinds;  // live ads: id -> "video", "banner", "interstitial"
  // Filled by the tests, not by Load(), so an ad stays unready until a test says otherwise.
  std::set<uint32_t> loaded;
  std::vector<std::string> units;
  // Ids only count up and are not reused, so the handle of a destroyed ad can't equal that of its
  // replacement.
  uint32_t next = 1;

  // Reports completion inside the call, so start-up doesn't wait for a later poll.
  void Initialize(std::function<void()> done) override { done(); }
  // Shared by the three create calls. The journal gets the kind and units gets the ad unit, which
  // lets a test check order and unit separately.
  AdHandle Make(const char* kind, const std::string& unit) {
    kinds[next] = kind;
    units.push_back(unit);
    journal.push_back(std::string("create ") + kind);
    return {next++};
  }
  // The queue offered here is ignored, as in the other create calls; notices go in through the
  // fixture's Post().
  AdHandle CreateRewardedVideo(const std::string& u, mg::AdNoticeQueue*) override { return Make("video", u); }
  AdHandle CreateInterstitial(const std::string& u, mg::AdNoticeQueue*) override { return Make("interstitial", u); }
  AdHandle CreateBanner(const std::string& u, mg::BannerSize, mg::BannerPosition, mg::AdNoticeQueue*) override {
    return Make("banner", u);
  }
  void Load(AdHandle h) override { journal.push_back("load " + kinds[h.id]); }
  bool IsLoaded(AdHandle h) const override { return loaded.count(h.id) > 0; }
  void Show(AdHandle h) override { journal.push_back("show " + kinds[h.id]); }
  void Destroy(AdHandle h) override {
    // Written before the erase, because the kind is looked up by id and would be gone afterwards.
    journal.push_back("destroy " + kinds[h.id]);
    kinds.erase(h.id);
  }
  void ReportNotReady(AdHandle) override { journal.push_back("not ready"); }
  void Poll(float) override {}
};

class RecordingAnalytics : public mg::AnalyticsService {
 public:
  // The name goes in front of each journal entry, as in "A:rewarded_video_show", to tell the two
  // services apart. The parameters are kept in events for the type checks.
  RecordingAnalytics(Journal& j, std::string n) : journal(j), name(std::move(n)) {}
  Journal& journal;
  std::string name;
  std::vector<std::pair<std::string, mg::AnalyticsParams>> events;
  void LogEvent(const std::string& event, const mg::AnalyticsParams& params) override {
    journal.push_back(name + ":" + event);
    events.push_back({event, params});
  }
  void CheckAndFixDependencies(std::function<void(std::string)>) override {}
  void Poll() override {}
};

struct AdsFixture : ::testing::Test {
  // First of the members, because the backend and both analytics services hold references to it.
  Journal journal;
  ScriptedAds backend{journal};
  RecordingAnalytics a{journal, "A"}, b{journal, "B"};
  mg::SteppedClock clock;
  // MakeServices() hands out the addresses of the clock, backend and analytics services, so the
  // scene has to be declared after them: they exist before it and outlive it.
  mg::Scene scene{MakeServices()};
  mg::Scene::MakeCurrent sceneCurrent{scene};
  AdsManager* ads = nullptr;

  mg::Services MakeServices() {
    mg::Services s;
    s.clock = &clock;
    s.ads = &backend;
    s.analyticsA = &a;
    s.analyticsB = &b;
    s.assetsDir = MERGELING_ASSETS_DIR;
    return s;
  }
  void SetUp() override {
    ads = scene.CreateObject("AdsManager")->AddComponent<AdsManager>();
    scene.Tick();  // Start: video, banner, interstitial
  }
  // Only queues the notice. Several posts before one tick are handled in that tick, in the order
  // posted.
  void Post(AdHandle h, AdNoticeKind kind) {
    mg::AdNotice n;
    n.ad = h;
    n.kind = kind;
    if (kind == AdNoticeKind::RewardEarned) {
      n.rewardType = "Reward";
      n.rewardAmount = 1;
    }
    ads->queue().Post(n);
  }
  // Sets both signs of readiness, the backend's answer to IsLoaded() and the Loaded notice, then
  // ticks so that the manager handles it. The handle is read afresh, so after a close this loads
  // the replacement video.
  void LoadVideo() {
    backend.loaded.insert(ads->rewardedAd().id);
    Post(ads->rewardedAd(), AdNoticeKind::Loaded);
    scene.Tick();
  }
  // A screen asking for a video the documented way; its listeners write into the journal.
  void Ask(const std::string& who, const std::string& source, bool listenToClose = true) {
    // Clearing first makes the newest screen the only one to be paid. Close listeners are replaced
    // only on request, so with listenToClose false those already there stay.
    ads->onRewardedVideoAdsCompleted.RemoveAllListeners();
    // The name is captured by value because the listener runs in a later tick, after Ask() has
    // returned.
    ads->onRewardedVideoAdsCompleted.AddListener(this, who, [this, who] { journal.push_back(who + " paid"); });
    if (listenToClose) {
      ads->onRewardedVideoAdsClosed.RemoveAllListeners();
      ads->onRewardedVideoAdsClosed.AddListener(this, who, [this, who] { journal.push_back(who + " closed"); });
    }
    ads->ShowRewardedVideoAds(source);
  }
  Journal Since(size_t from) const { return Journal(journal.begin() + static_cast<long>(from), journal.end()); }
  // Matches whole entries, so counting "show video" doesn't pick up "A:rewarded_video_show".
  int Count(const std::string& what) const { return static_cast<int>(std::count(journal.begin(), journal.end(), what)); }
};

TEST_F(AdsFixture, StartUpLoadsVideoBannerInterstitialInOrderWithTestUnits) {
  EXPECT_EQ(journal, (Journal{"create video", "load video", "create banner", "load banner", "create interstitial",
                              "load interstitial"}));
  ASSERT_TRUE(ads->isTesting);  // the shipped settings test
  EXPECT_EQ(backend.units, (std::vector<std::string>{mg::TestAdUnits::kRewardedVideo, mg::TestAdUnits::kBanner,
                                                     mg::TestAdUnits::kInterstitial}));
  // No notice has been posted yet, so the first tick alone can't take the video past loading.
  EXPECT_EQ(ads->videoState(), AdsManager::VideoState::Loading);
}

TEST_F(AdsFixture, EarnedVideoPaysThenClosesThenLoadsTheNext) {
  LoadVideo();
  const AdHandle first = ads->rewardedAd();
  Ask("wheel", "spin_video_end_game");
  EXPECT_EQ(ads->videoState(), AdsManager::VideoState::Showing);
  // Taken after the request, so the comparison below covers only what the two notices cause.
  const size_t mark = journal.size();
  Post(first, AdNoticeKind::RewardEarned);
  Post(first, AdNoticeKind::Closed);
  scene.Tick();
  // Both notices are handled in one tick. The payment comes before the success events, and the
  // screen hears of the close before the old video is destroyed and the next one created.
  EXPECT_EQ(Since(mark), (Journal{"wheel paid", "A:rewarded_video_show_success", "B:rewarded_video_show_success",
                                  "wheel closed", "destroy video", "create video", "load video"}));
  EXPECT_NE(ads->rewardedAd(), first);
  EXPECT_EQ(ads->paid(), 1);
  // Nothing the screen added survives the close.
  EXPECT_EQ(ads->onRewardedVideoAdsCompleted.CodeListenerCount(), 0);
  EXPECT_EQ(ads->onRewardedVideoAdsClosed.CodeListenerCount(), 0);
  // Widths: "level" is 64-bit on the request, 32-bit on the success.
  ASSERT_EQ(a.events.front().first, "rewarded_video_show");
  // Parameters are read by position: entry 0 is the level, entry 1 the source passed to Ask(). The
  // variant's type is checked, so the right number in the wrong width still fails.
  EXPECT_TRUE(std::holds_alternative<int64_t>(a.events.front().second[0].second));
  EXPECT_EQ(a.events.front().second[1].second, mg::AnalyticsValue(std::string("spin_video_end_game")));
  EXPECT_TRUE(std::holds_alternative<int32_t>(a.events.back().second[0].second));
  EXPECT_TRUE(std::holds_alternative<int64_t>(b.events.back().second[1].second));
}

TEST_F(AdsFixture, OnlyTheLastScreenToAskIsPaidAndOnlyOnce) {
  LoadVideo();
  const AdHandle video = ads->rewardedAd();
  Ask("first", "buyrangemonster", false);
  const int warnings = mg::Log::Count(mg::LogLevel::Warning);
  Ask("second", "claim_x2_reward", false);  // refused while the first shows; its listener replaced the first's
  EXPECT_GT(mg::Log::Count(mg::LogLevel::Warning), warnings);
  // Two requests but one show: the second is recorded by analytics and goes no further.
  EXPECT_EQ(Count("show video"), 1);
  EXPECT_EQ(Count("A:rewarded_video_show"), 2) << "every request is recorded";
  Post(video, AdNoticeKind::RewardEarned);
  Post(video, AdNoticeKind::RewardEarned);  // a repeated notice
  scene.Tick();
  EXPECT_EQ(Count("first paid"), 0);
  EXPECT_EQ(Count("second paid"), 1);
  // The repeated reward is ignored, although both notices arrive before the video has closed.
  EXPECT_EQ(ads->paid(), 1);
}

TEST_F(AdsFixture, NoticesOfAReplacedVideoAreDropped) {
  LoadVideo();
  const AdHandle old = ads->rewardedAd();
  Ask("one", "buymeleemonster");
  // This close makes the manager replace the video during the tick, so the LoadVideo() below works
  // on a new handle while old still names the first.
  Post(old, AdNoticeKind::Closed);  // left without reward
  scene.Tick();
  LoadVideo();
  Ask("two", "buymeleemonster");
  // Notices are matched by handle. Without that, the second screen would be paid and closed for a
  // video that is no longer current.
  Post(old, AdNoticeKind::RewardEarned);  // late, from the replaced ad
  Post(old, AdNoticeKind::Closed);
  scene.Tick();
  EXPECT_EQ(Count("one paid"), 0);
  EXPECT_EQ(Count("two paid"), 0);
  EXPECT_EQ(Count("two closed"), 0);
  EXPECT_TRUE(ads->isShowing()) << "the current video still shows";
}

TEST_F(AdsFixture, FailedShowCountsAsClosedWithoutRewardAndRecovers) {
  LoadVideo();
  Ask("wheel", "spin_video_end_game");
  Post(ads->rewardedAd(), AdNoticeKind::FailedToShow);
  scene.Tick();
  EXPECT_EQ(Count("wheel closed"), 1);
  EXPECT_EQ(Count("wheel paid"), 0);
  // One video from start-up and one made after the failure, which shows that a failed show doesn't
  // leave the manager stuck.
  EXPECT_EQ(Count("create video"), 2);
  LoadVideo();
  Ask("again", "freegift");
  // The failed attempt counts as the first show, the one on the replacement as the second.
  EXPECT_EQ(Count("show video"), 2);
}

TEST_F(AdsFixture, NotReadyStillRecordsTheRequestAndShowsNothing) {
  // Asked without LoadVideo(), so the video from start-up is still loading.
  Ask("buy", "buyrangemonster");
  EXPECT_EQ(Count("A:rewarded_video_show"), 1);
  EXPECT_EQ(Count("not ready"), 1);
  EXPECT_EQ(Count("show video"), 0);
  // The failed load is not retried: the state says so until a close creates a new video.
  Post(ads->rewardedAd(), AdNoticeKind::FailedToLoad);
  scene.Tick();
  EXPECT_EQ(ads->videoState(), AdsManager::VideoState::Failed);
  // This is the load from start-up; a retry would make it two.
  EXPECT_EQ(Count("load video"), 1);
}

TEST_F(AdsFixture, ANoticeFromAnotherThreadActsInTheNextUpdate) {
  LoadVideo();
  Ask("gift", "freegift");
  // Read on the main thread before the other one starts, so that thread touches nothing of the
  // manager but its queue.
  const AdHandle video = ads->rewardedAd();
  std::thread network([&] {
    mg::AdNotice n;
    n.ad = video;
    n.kind = AdNoticeKind::RewardEarned;
    ads->queue().Post(n);
  });
  // After the join the notice is certain to be in the queue. A count of zero next then means that
  // posting ran no listener, not that the thread was late.
  network.join();
  EXPECT_EQ(Count("gift paid"), 0);
  scene.Tick();
  EXPECT_EQ(Count("gift paid"), 1);
}

TEST_F(AdsFixture, InterstitialAndBannerPlacements) {
  ads->OpenInterstitialAds();
  EXPECT_EQ(Count("show interstitial"), 0) << "not loaded yet";
  backend.loaded.insert(ads->interstitial().id);
  Post(ads->interstitial(), AdNoticeKind::Loaded);
  Post(ads->bannerAd(), AdNoticeKind::Loaded);
  // One tick handles both notices, with different results: the loaded banner is shown at once,
  // while the interstitial waits for the next call to open it.
  scene.Tick();
  EXPECT_EQ(Count("show banner"), 1) << "a banner shows once loaded";
  ads->OpenInterstitialAds();
  EXPECT_EQ(Count("show interstitial"), 1);
  ads->DestroyBanner();
  ads->DestroyIntertitialAds();
  EXPECT_EQ(Count("destroy banner"), 1);
  EXPECT_EQ(Count("destroy interstitial"), 1);
  ads->DestroyBanner();  // nothing left to destroy
  EXPECT_EQ(Count("destroy banner"), 1);
  ads->OpenInterstitialAds();
  EXPECT_EQ(Count("show interstitial"), 1);
}

}  // namespace
