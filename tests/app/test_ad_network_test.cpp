// The local test ad network on its own: load times, what each scripted word
// does to the next video, and the overlays it puts into the scene.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "app/TestAdNetwork.h"
#include "platform/AdNoticeQueue.h"
#include "platform/Clock.h"
#include "platform/Scene.h"

namespace {

using K = mg::AdNoticeKind;
using D = TestAdNetwork::Directive;
// A 32nd of a second is exact in binary floating point, so adding up frames brings no rounding
// drift and a limit such as one second falls on a definite frame.
constexpr float kStep = 1.0f / 32.0f;

// Member order matters: the scene's services hold the address of clock, so clock must be built
// before the scene and outlive it.
struct NetworkFixture : ::testing::Test {
  mg::SteppedClock clock{kStep};
  mg::Scene scene{MakeServices()};
  mg::Scene::MakeCurrent sceneCurrent{scene};
  TestAdNetwork net;
  mg::AdNoticeQueue queue;

  mg::Services MakeServices() {
    mg::Services s;
    s.clock = &clock;
    return s;
  }
  // Runs while every member is still alive, so the network lets go of the scene before the two are
  // destroyed in turn.
  void TearDown() override { net.DropScene(); }
  void Poll(float seconds) {
    // Rounds to whole frames: 0.9 s is 28.8 steps, so 29 frames, and 0.1 s is 3.2, so 3. In each
    // frame the network advances before the scene.
    for (int i = 0, n = static_cast<int>(std::lround(seconds / kStep)); i < n; ++i) {
      net.Poll(kStep);
      scene.Tick();
    }
  }
  std::vector<K> Kinds() {
    // Draining empties the queue, so a call returns what was posted since the last one, in order.
    std::vector<K> out;
    for (const mg::AdNotice& n : queue.Drain()) out.push_back(n.kind);
    return out;
  }
  mg::AdHandle LoadedVideo() {
    mg::AdHandle v = net.CreateRewardedVideo(mg::TestAdUnits::kRewardedVideo, &queue);
    net.Load(v);
    // The Loaded notice is taken out here, so the lists that tests compare later begin with what
    // the show itself posts.
    Poll(1.0f);
    EXPECT_EQ(Kinds(), std::vector<K>{K::Loaded});
    return v;
  }
};

TEST_F(NetworkFixture, AVideoLoadsInOneSecond) {
  mg::AdHandle v = net.CreateRewardedVideo(mg::TestAdUnits::kRewardedVideo, &queue);
  net.Load(v);
  // 29 of the 32 frames in a second; the 3 frames polled below complete it exactly.
  Poll(0.9f);
  EXPECT_FALSE(net.IsLoaded(v));
  EXPECT_TRUE(Kinds().empty());
  Poll(0.1f);
  EXPECT_TRUE(net.IsLoaded(v));
}

TEST_F(NetworkFixture, EachScriptedWordShapesTheNextVideo) {
  struct Case {
    const char* name;
    D word;
    float watch;  // seconds after the show
    std::vector<K> notices;
  };
  const Case cases[] = {
      {"earn", D::Earn, 5.0f, {K::Opening, K::RewardEarned, K::Closed}},
      {"skip", D::Skip, 1.0f, {K::Opening, K::Closed}},
      {"fail", D::Fail, 0.1f, {K::FailedToShow}},
  };
  // The rows share one network and scene, so a word or overlay left behind by one row would upset
  // the next.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    mg::AdHandle v = LoadedVideo();
    net.Queue(c.word);
    net.Show(v);
    const bool plays = c.word != D::Fail;
    EXPECT_EQ(scene.FindRoot("AD") != nullptr, plays) << "a playing video covers the screen";
    // Stops one frame short of the end: for "earn" that is 159 frames, and the 160th closes the
    // video.
    Poll(c.watch - kStep);
    EXPECT_EQ(scene.FindRoot("AD") != nullptr, plays) << "still playing a frame before";
    Poll(kStep);
    EXPECT_EQ(Kinds(), c.notices);
    scene.Tick();  // the overlay's destruction runs at the end of a frame
    EXPECT_EQ(scene.FindRoot("AD"), nullptr);
    net.Destroy(v);
  }
}

TEST_F(NetworkFixture, UnavailableHoldsBackOneRequestOnly) {
  mg::AdHandle v = LoadedVideo();
  net.Queue(D::Unavailable);
  EXPECT_FALSE(net.IsLoaded(v));
  EXPECT_FALSE(net.IsLoaded(v)) << "asking again changes nothing";
  // The word is used up by the reported refusal, not by the query, so the two calls above could
  // not consume it.
  net.ReportNotReady(v);  // one request was refused
  EXPECT_TRUE(net.IsLoaded(v));
  EXPECT_TRUE(net.directives().empty());
}

TEST_F(NetworkFixture, ClosingEarlyPaysNothing) {
  mg::AdHandle v = LoadedVideo();
  net.Show(v);
  Poll(2.0f);
  net.CloseShowing();
  // Goes well past the five seconds a full watch takes, so a late reward or a second Closed would
  // show up in the list.
  Poll(5.0f);
  EXPECT_EQ(Kinds(), (std::vector<K>{K::Opening, K::Closed}));
}

TEST_F(NetworkFixture, InterstitialStaysUntilClosedAndBannerUntilDestroyed) {
  mg::AdHandle i = net.CreateInterstitial(mg::TestAdUnits::kInterstitial, &queue);
  mg::AdHandle b = net.CreateBanner(mg::TestAdUnits::kBanner, mg::BannerSize::AdaptiveFullWidth,
                                    mg::BannerPosition::Bottom, &queue);
  net.Load(i);
  net.Load(b);
  Poll(1.0f);
  EXPECT_EQ(Kinds(), (std::vector<K>{K::Loaded, K::Loaded}));
  net.Show(b);
  EXPECT_NE(scene.FindRoot("AD_BANNER"), nullptr);
  net.Show(i);
  Poll(10.0f);
  EXPECT_NE(scene.FindRoot("AD"), nullptr) << "no countdown: it waits for the close button";
  net.CloseShowing();
  // Both notices come from the interstitial: showing the banner posted nothing.
  EXPECT_EQ(Kinds(), (std::vector<K>{K::Opening, K::Closed}));
  EXPECT_FALSE(net.IsLoaded(i)) << "spent once shown";
  net.Destroy(b);
  scene.Tick();
  EXPECT_EQ(scene.FindRoot("AD"), nullptr);
  EXPECT_EQ(scene.FindRoot("AD_BANNER"), nullptr);
  // Nothing is posted about a destroyed ad.
  net.Load(b);
  // One second is enough for a live ad to load, so silence means that the request was dropped, not
  // that it is still pending.
  Poll(1.0f);
  EXPECT_TRUE(Kinds().empty());
}

}  // namespace
