#include "platform/Routine.h"

#include <algorithm>

namespace mg {

RoutineId RoutineScheduler::Start(Behaviour* owner, Routine routine) {
  Routine::Handle h = routine.Release();
  if (!h) return 0;
  RoutineId id = next_++;
  // Run synchronously up to the first wait, as the caller expects.
  h.resume();
  if (h.done()) {
    h.destroy();
    return id;
  }
  h.promise().waitFrame = false;  // the first frame boundary is the next step
  (stepping_ ? started_ : entries_).push_back({id, owner, h, false});
  return id;
}

void RoutineScheduler::Stop(RoutineId id) {
  for (auto* list : {&entries_, &started_})
    for (auto& e : *list)
      if (e.id == id) e.stopped = true;
  if (!stepping_) Step(0.0f);  // reap now; a zero step resumes nothing
}

void RoutineScheduler::StopAllOf(const Behaviour* owner) {
  for (auto* list : {&entries_, &started_})
    for (auto& e : *list)
      if (e.owner == owner) e.stopped = true;
  if (!stepping_) {
    for (auto& e : entries_)
      if (e.stopped) e.h.destroy();
    std::erase_if(entries_, [](const Entry& e) { return e.stopped; });
  }
}

bool RoutineScheduler::IsRunning(RoutineId id) const {
  for (auto* list : {&entries_, &started_})
    for (auto& e : *list)
      if (e.id == id && !e.stopped) return true;
  return false;
}

void RoutineScheduler::Step(float dt) {
  stepping_ = true;
  for (size_t i = 0; i < entries_.size(); ++i) {
    if (entries_[i].stopped || dt <= 0) continue;
    auto& p = entries_[i].h.promise();
    p.wait -= dt;
    if (p.wait > 1e-6f) continue;
    Routine::Handle h = entries_[i].h;
    h.resume();  // may start or stop other routines; entries_ does not grow meanwhile
    if (h.done()) entries_[i].stopped = true;
  }
  stepping_ = false;
  for (auto& e : entries_)
    if (e.stopped) e.h.destroy();
  std::erase_if(entries_, [](const Entry& e) { return e.stopped; });
  for (auto& e : started_) {
    if (e.stopped) e.h.destroy();
    else entries_.push_back(e);
  }
  started_.clear();
}

void RoutineScheduler::Clear() {
  for (auto* list : {&entries_, &started_})
    for (auto& e : *list) e.h.destroy();
  entries_.clear();
  started_.clear();
}

}  // namespace mg
