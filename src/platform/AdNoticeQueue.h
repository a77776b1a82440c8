#pragma once
// Ad notifications handed from the network's thread to the main thread.
// Post from anywhere; Drain on the main thread takes everything posted so far.
#include <mutex>
#include <vector>

#include "platform/Ads.h"

namespace mg {

class AdNoticeQueue {
 public:
  void Post(AdNotice notice);
  // Everything posted so far, oldest first; the queue is left empty.
  std::vector<AdNotice> Drain();
  size_t size() const;

 private:
  mutable std::mutex mutex_;
  std::vector<AdNotice> notices_;
};

}  // namespace mg
