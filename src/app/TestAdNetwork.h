#pragma once
// The local test ad network, today's only advertising backend. Every ad loads
// in 1.0 s of game time. A shown rewarded video covers the screen (owner "AD",
// above the popups, taking every press): "TEST VIDEO", a countdown from 5
// (AD/countdown) and a close button (AD/closeButton). Closing sends only
// "closed"; at 0 it sends "reward earned" (type "Reward", amount 1) and then
// "closed". The interstitial covers the screen the same way until closed; the
// banner is a 1080 x 150 strip at the bottom, under the HUD.
//
// Scripts queue what the next requested videos do (`ad earn|skip|unavailable|fail`):
//   earn         plays and pays (also what an empty queue means)
//   skip         closes after 1 s without paying
//   unavailable  not ready: the loaded query answers false until a request was
//                refused, then the video loads as usual
//   fail         the show fails
#include <deque>
#include <functional>
#include <vector>
#include <map>
#include <optional>
#include <string>

#include "platform/Ads.h"
#include "platform/Handle.h"

namespace mg {
class Scene;
class Text;
}  // namespace mg

class TestAdNetwork final : public mg::AdsService {
 public:
  enum class Directive { Earn, Skip, Unavailable, Fail };
  static const char* DirectiveName(Directive d);
  static std::optional<Directive> ParseDirective(const std::string& word);

  static constexpr float kLoadSeconds = 1.0f;
  static constexpr int kVideoSeconds = 5;
  static constexpr float kSkipSeconds = 1.0f;
  static constexpr int kOverlayOrder = 1000;  // above the HUD and its popups
  static constexpr int kBannerOrder = -10;    // under the HUD: its bottom row stays on top

  void Initialize(std::function<void()> done) override;
  mg::AdHandle CreateRewardedVideo(const std::string& unitId, mg::AdNoticeQueue* queue) override;
  mg::AdHandle CreateInterstitial(const std::string& unitId, mg::AdNoticeQueue* queue) override;
  mg::AdHandle CreateBanner(const std::string& unitId, mg::BannerSize size, mg::BannerPosition position,
                            mg::AdNoticeQueue* queue) override;
  void Load(mg::AdHandle ad) override;
  bool IsLoaded(mg::AdHandle ad) const override;
  void Show(mg::AdHandle ad) override;
  void Destroy(mg::AdHandle ad) override;
  void ReportNotReady(mg::AdHandle ad) override;
  void Poll(float dt) override;

  // The player (or a script) presses the overlay's close button.
  void CloseShowing();
  // The scene is about to go: forget every ad and the widgets it holds there.
  void DropScene();

  void Queue(Directive d) { directives_.push_back(d); }
  const std::deque<Directive>& directives() const { return directives_; }

 private:
  struct Ad {
    mg::AdFormat format = mg::AdFormat::RewardedVideo;
    std::string unit;
    mg::AdNoticeQueue* queue = nullptr;
    bool loading = false;
    bool loaded = false;
    float loadLeft = 0;
  };
  void Post(mg::AdHandle ad, mg::AdNoticeKind kind, std::string message = {});
  mg::AdHandle Create(mg::AdFormat format, const std::string& unit, mg::AdNoticeQueue* queue);
  void OpenOverlay(mg::AdHandle ad, const std::string& title, bool countdown);
  void CloseOverlay();
  void SetCountdownText();

  uint32_t nextId_ = 1;
  std::map<uint32_t, Ad> ads_;
  std::deque<Directive> directives_;
  std::vector<std::function<void()>> initDone_;

  // What is on the screen now.
  mg::AdHandle showing_;
  Directive playing_ = Directive::Earn;
  float shownFor_ = 0;
  bool countdown_ = false;
  mg::Scene* overlayScene_ = nullptr;
  mg::ObjectHandle overlay_;
  mg::Text* countdownText_ = nullptr;
  mg::AdHandle bannerShown_;
  mg::ObjectHandle banner_;
};
