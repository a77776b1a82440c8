/*
 * Sends each event to up to two analytics services, found anew on every call; without a current
 * scene or the service, that send is skipped silently.
 */
#include "services/AnalyticsEvents.h"

#include "platform/Analytics.h"
#include "platform/Scene.h"

namespace {

// The scene is tested first, so `mg::Svc()` is not called without a current one.
mg::AnalyticsService* A() { return mg::Scene::HasCurrent() ? mg::Svc().analyticsA : nullptr; }
mg::AnalyticsService* B() { return mg::Scene::HasCurrent() ? mg::Svc().analyticsB : nullptr; }

}  // namespace

void AnalyticsEvents::LevelStart(int32_t level, int64_t coin) {
  if (auto* a = A()) a->LogEvent("level_start_event", {{"level", level}});
  if (auto* b = B()) b->LogEvent("level_start_event", {{"level", level}, {"coin", coin}});
}

void AnalyticsEvents::LevelLose(int32_t level, int64_t coin) {
  // The braces choose the parameter's width: A gets the level as 64-bit here and B as 32-bit, so
  // dropping the conversion changes the type that is sent.
  if (auto* a = A()) a->LogEvent("level_lose_event", {{"level", int64_t{level}}, {"coin", coin}});
  if (auto* b = B()) b->LogEvent("level_lose_event", {{"level", level}, {"coin", coin}});
}

void AnalyticsEvents::RewardedVideoShow(int32_t level, const std::string& source) {
  if (auto* a = A()) a->LogEvent("rewarded_video_show", {{"level", int64_t{level}}, {"source", source}});
}

void AnalyticsEvents::RewardedVideoShowSuccess(int32_t level, int64_t coin) {
  if (auto* a = A()) a->LogEvent("rewarded_video_show_success", {{"level", level}});
  if (auto* b = B()) b->LogEvent("rewarded_video_show_success", {{"level", level}, {"coin", coin}});
}

void AnalyticsEvents::PlayerQuit(int32_t level) {
  if (auto* a = A()) a->LogEvent("PlayerQuit", {{"level", level}});
}
