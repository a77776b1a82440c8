/*
 * Imitates an ad provider inside the game, with results chosen by a queue of directives. The
 * create calls record an ad under a new handle, Load starts a wait that Poll finishes, and Show
 * either opens an overlay or reports a failure. Outcomes go back as notices through Post to the
 * queue given when the ad was created. Interstitials and videos share one overlay slot,
 * `showing_`, while the banner is tracked apart from it. Time moves only through Poll, so without
 * it nothing loads and no video ends.
 */
#include "app/TestAdNetwork.h"

#include <algorithm>
#include <cmath>

#include "platform/AdNoticeQueue.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "ui/WidgetFactory.h"

namespace {

using W = WidgetFactory;
constexpr mg::Color kBackdrop{0.03f, 0.03f, 0.06f, 0.97f};
constexpr mg::Color kBannerTint{0.16f, 0.2f, 0.32f, 1};
constexpr float kBannerHeight = 150;

}  // namespace

const char* TestAdNetwork::DirectiveName(Directive d) {
  switch (d) {
    case Directive::Earn: return "earn";
    case Directive::Skip: return "skip";
    case Directive::Unavailable: return "unavailable";
    case Directive::Fail: return "fail";
  }
  return "earn";
}

// Compares with DirectiveName, so reading and printing share one spelling; the match is exact,
// including case. A new directive must be added to this list as well, or its word is not
// recognised.
std::optional<TestAdNetwork::Directive> TestAdNetwork::ParseDirective(const std::string& word) {
  for (Directive d : {Directive::Earn, Directive::Skip, Directive::Unavailable, Directive::Fail})
    if (word == DirectiveName(d)) return d;
  return std::nullopt;
}

// The callback is kept for the next Poll and not run here, so the caller gets control back first.
// An empty function is dropped, since calling it would throw.
void TestAdNetwork::Initialize(std::function<void()> done) {
  if (done) initDone_.push_back(std::move(done));
}

mg::AdHandle TestAdNetwork::Create(mg::AdFormat format, const std::string& unit, mg::AdNoticeQueue* queue) {
  // Ids start at 1 and DropScene doesn't reset them, so a handle kept from before can't match an
  // ad made later.
  mg::AdHandle h{nextId_++};
  Ad& ad = ads_[h.id];
  ad.format = format;
  ad.unit = unit;
  // The queue is held by plain pointer, so it must outlive the ad's entry, which Destroy or
  // DropScene removes.
  ad.queue = queue;
  return h;
}

mg::AdHandle TestAdNetwork::CreateRewardedVideo(const std::string& unitId, mg::AdNoticeQueue* queue) {
  return Create(mg::AdFormat::RewardedVideo, unitId, queue);
}
mg::AdHandle TestAdNetwork::CreateInterstitial(const std::string& unitId, mg::AdNoticeQueue* queue) {
  return Create(mg::AdFormat::Interstitial, unitId, queue);
}
mg::AdHandle TestAdNetwork::CreateBanner(const std::string& unitId, mg::BannerSize, mg::BannerPosition,
                                         mg::AdNoticeQueue* queue) {
  return Create(mg::AdFormat::Banner, unitId, queue);
}

// A notice for an ad that is no longer recorded, or has no queue, is silently dropped.
void TestAdNetwork::Post(mg::AdHandle h, mg::AdNoticeKind kind, std::string message) {
  auto it = ads_.find(h.id);
  if (it == ads_.end() || !it->second.queue) return;
  mg::AdNotice n;
  n.ad = h;
  n.kind = kind;
  n.message = std::move(message);
  if (kind == mg::AdNoticeKind::RewardEarned) {
    n.rewardType = "Reward";
    n.rewardAmount = 1;
  }
  it->second.queue->Post(std::move(n));
}

// Loading an ad again clears its loaded state and restarts the full wait.
void TestAdNetwork::Load(mg::AdHandle h) {
  auto it = ads_.find(h.id);
  if (it == ads_.end()) return;
  it->second.loading = true;
  it->second.loaded = false;
  it->second.loadLeft = kLoadSeconds;
}

bool TestAdNetwork::IsLoaded(mg::AdHandle h) const {
  auto it = ads_.find(h.id);
  if (it == ads_.end() || !it->second.loaded) return false;
  // Only looks at the front directive, so asking repeatedly changes nothing. With "unavailable,
  // earn" queued, a loaded video answers false until ReportNotReady removes the first; then "earn"
  // is in front and the answer is true.
  if (it->second.format == mg::AdFormat::RewardedVideo && !directives_.empty() &&
      directives_.front() == Directive::Unavailable)
    return false;
  return true;
}

void TestAdNetwork::ReportNotReady(mg::AdHandle h) {
  auto it = ads_.find(h.id);
  if (it == ads_.end() || it->second.format != mg::AdFormat::RewardedVideo) return;
  if (!directives_.empty() && directives_.front() == Directive::Unavailable) directives_.pop_front();
}

void TestAdNetwork::Show(mg::AdHandle h) {
  auto it = ads_.find(h.id);
  if (it == ads_.end()) return;
  Ad& ad = it->second;
  // Handled before the `showing_` test because a banner doesn't take the overlay slot: it can
  // appear while another ad is up. A banner that can't be shown sends no notice.
  if (ad.format == mg::AdFormat::Banner) {
    if (!ad.loaded || !mg::Scene::HasCurrent()) return;
    mg::Scene& scene = *mg::Scene::Current();
    // There is one strip at most: the earlier one goes before the new one is built, even if it
    // belonged to another ad.
    if (mg::GameObject* old = scene.Find(banner_)) scene.Destroy(old);
    mg::GameObject* root = scene.CreateObject("AD_BANNER");
    root->AddComponent<mg::Canvas>()->sortingOrder = kBannerOrder;
    root->AddComponent<mg::RectTransform>();
    mg::Image* strip = W::Image(scene, "banner", &root->transform(),
                                Place::At({0.5f, 0}, {0, 0}, {1080, kBannerHeight}), W::kPanel, kBannerTint, true);
    strip->gameObject->GetComponent<mg::RectTransform>()->pivot = {0.5f, 0};
    // The HUD's bottom row is drawn over the strip; the label keeps to the band below its buttons.
    W::Label(scene, "bannerText", &strip->transform(), Place::Centred({0.5f, 0}, {0, 21}, {1000, 36}),
             "TEST BANNER  -  ad by the test network", 28);
    banner_ = root->handle();
    overlayScene_ = &scene;
    bannerShown_ = h;
    return;
  }
  // This and the loaded test come before a directive is taken, so a refused show doesn't use up
  // the next scripted result.
  if (!showing_.IsNull()) {
    Post(h, mg::AdNoticeKind::FailedToShow, "another ad is showing");
    return;
  }
  if (!ad.loaded) {
    Post(h, mg::AdNoticeKind::FailedToShow, "the ad has not loaded");
    return;
  }
  if (ad.format == mg::AdFormat::Interstitial) {
    ad.loaded = false;  // spent once shown
    Post(h, mg::AdNoticeKind::Opening);
    OpenOverlay(h, "TEST INTERSTITIAL", false);
    return;
  }
  Directive d = Directive::Earn;
  if (!directives_.empty()) {
    d = directives_.front();
    directives_.pop_front();
  }
  // Returns before `loaded` is cleared, so the same video can be shown again without another Load.
  if (d == Directive::Fail) {
    Post(h, mg::AdNoticeKind::FailedToShow, "test network: scripted failure");
    return;
  }
  ad.loaded = false;
  playing_ = d;
  Post(h, mg::AdNoticeKind::Opening);
  OpenOverlay(h, "TEST VIDEO", true);
}

void TestAdNetwork::OpenOverlay(mg::AdHandle h, const std::string& title, bool countdown) {
  // Set before the scene test: with no current scene there are no widgets, yet a video still
  // counts down in Poll and sends its notices.
  showing_ = h;
  shownFor_ = 0;
  countdown_ = countdown;
  if (!mg::Scene::HasCurrent()) return;
  mg::Scene* scene = mg::Scene::Current();
  overlayScene_ = scene;
  mg::GameObject* root = scene->CreateObject("AD");
  root->AddComponent<mg::Canvas>()->sortingOrder = kOverlayOrder;
  root->AddComponent<mg::RectTransform>();
  mg::Transform* t = &root->transform();
  // The backdrop takes every press: nothing beneath the ad reacts.
  W::Image(*scene, "backdrop", t, Place::Stretch(), "", kBackdrop, true);
  W::Image(*scene, "screen", t, Place::Centred({0.5f, 0.55f}, {0, 0}, {960, 540}), W::kPanel,
           mg::Color{0.12f, 0.14f, 0.24f, 1});
  W::Image(*scene, "play", t, Place::Centred({0.5f, 0.55f}, {0, 40}, {220, 220}), W::kIconVideo);
  W::Label(*scene, "title", t, Place::Centred({0.5f, 0.55f}, {0, -170}, {900, 120}), title, 84);
  W::Label(*scene, "sponsor", t, Place::Centred({0.5f, 0.3f}, {0, 0}, {900, 80}), "Test ad network", 44);
  // Cleared first because an interstitial makes no countdown label, and SetCountdownText skips a
  // null one.
  countdownText_ = nullptr;
  if (countdown) {
    W::Image(*scene, "countdownBack", t, Place::Centred({0, 1}, {130, -130}, {150, 150}), W::kPill);
    countdownText_ = W::Label(*scene, "countdown", t, Place::Centred({0, 1}, {130, -130}, {150, 150}), "", 72);
    SetCountdownText();
  }
  W::CloseButton(*scene, "closeButton", t, Place::Centred({1, 1}, {-120, -130}, {150, 150}), this, "CloseShowing",
                 [this] { CloseShowing(); });
  overlay_ = root->handle();
}

void TestAdNetwork::SetCountdownText() {
  if (!countdownText_) return;
  // Rounds up, so the label shows 5 at the start and 0 only at the end. The small offset absorbs
  // float error: after 0.99999 s the sum is about 3.99991 and shows 4, where plain rounding up
  // would still show 5. The lower bound of 0 covers a frame that runs past the end.
  const int left = std::max(0, static_cast<int>(std::ceil(static_cast<float>(kVideoSeconds) - shownFor_ - 1e-4f)));
  countdownText_->text = std::to_string(left);
}

void TestAdNetwork::CloseOverlay() {
  // The saved scene pointer is compared with the current scene before it is used, so widgets of a
  // scene that is no longer current are left alone.
  if (overlayScene_ && mg::Scene::HasCurrent() && overlayScene_ == mg::Scene::Current())
    if (mg::GameObject* go = overlayScene_->Find(overlay_)) overlayScene_->Destroy(go);
  overlay_ = {};
  countdownText_ = nullptr;
  showing_ = {};
}

void TestAdNetwork::CloseShowing() {
  if (showing_.IsNull()) return;
  // CloseOverlay clears `showing_`, so the handle is copied first for the notice. The null test
  // above makes a second press do nothing.
  const mg::AdHandle h = showing_;
  CloseOverlay();
  Post(h, mg::AdNoticeKind::Closed);
}

// An ad destroyed while on screen loses its overlay without a "closed" notice.
void TestAdNetwork::Destroy(mg::AdHandle h) {
  if (h == showing_) CloseOverlay();
  if (h == bannerShown_) {
    if (overlayScene_ && mg::Scene::HasCurrent() && overlayScene_ == mg::Scene::Current())
      if (mg::GameObject* go = overlayScene_->Find(banner_)) overlayScene_->Destroy(go);
    banner_ = {};
    bannerShown_ = {};
  }
  ads_.erase(h.id);
}

// Sends no notices and destroys no widgets, as they go with the scene. The queued directives and
// waiting initialise callbacks are kept, so a script's plan carries over to the next scene.
void TestAdNetwork::DropScene() {
  ads_.clear();
  showing_ = {};
  overlay_ = {};
  banner_ = {};
  bannerShown_ = {};
  countdownText_ = nullptr;
  overlayScene_ = nullptr;
}

void TestAdNetwork::Poll(float dt) {
  std::vector<std::function<void()>> done;
  // The list is swapped out before the calls, so a callback that calls Initialize again adds to a
  // fresh list, run at the next Poll, and doesn't disturb this loop.
  done.swap(initDone_);
  for (auto& fn : done) fn();

  for (auto& [id, ad] : ads_) {
    if (!ad.loading) continue;
    ad.loadLeft -= dt;
    // The tolerance counts a tiny remainder left by float subtraction as zero, which would
    // otherwise cost one more frame.
    if (ad.loadLeft <= 1e-6f) {
      ad.loading = false;
      ad.loaded = true;
      Post({id}, mg::AdNoticeKind::Loaded);
    }
  }

  // An interstitial has no countdown, so it stays up until CloseShowing or Destroy.
  if (showing_.IsNull() || !countdown_) return;
  shownFor_ += dt;
  SetCountdownText();
  // Tested before the full length, so a skipped video never pays, even if one long step of 6 s
  // passes both limits.
  if (playing_ == Directive::Skip && shownFor_ >= kSkipSeconds - 1e-4f) {
    CloseShowing();
    return;
  }
  if (shownFor_ >= static_cast<float>(kVideoSeconds) - 1e-4f) {
    const mg::AdHandle h = showing_;
    CloseOverlay();
    Post(h, mg::AdNoticeKind::RewardEarned);
    Post(h, mg::AdNoticeKind::Closed);
  }
}
