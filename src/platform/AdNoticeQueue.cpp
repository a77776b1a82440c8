/*
 * Passes ad notices between threads through a vector guarded by one mutex. Post appends, and Drain
 * takes the whole batch in one swap.
 */
#include "platform/AdNoticeQueue.h"

#include <utility>

namespace mg {

const char* AdNoticeKindName(AdNoticeKind kind) {
  switch (kind) {
    case AdNoticeKind::Loaded: return "loaded";
    case AdNoticeKind::FailedToLoad: return "failed to load";
    case AdNoticeKind::Opening: return "opening";
    case AdNoticeKind::FailedToShow: return "failed to show";
    case AdNoticeKind::RewardEarned: return "reward earned";
    case AdNoticeKind::Closed: return "closed";
  }
  // Reached by a value outside the enum, such as one cast from an integer.
  return "unknown";
}

void AdNoticeQueue::Post(AdNotice notice) {
  std::lock_guard<std::mutex> lock(mutex_);
  notices_.push_back(std::move(notice));
}

std::vector<AdNotice> AdNoticeQueue::Drain() {
  std::vector<AdNotice> out;
  std::lock_guard<std::mutex> lock(mutex_);
  // Swapping keeps the lock short; the caller handles the notices after it is released, so a
  // handler may post again.
  out.swap(notices_);
  return out;
}

// Other threads can change the count as soon as it is returned.
size_t AdNoticeQueue::size() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return notices_.size();
}

}  // namespace mg
