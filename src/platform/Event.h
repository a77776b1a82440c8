#pragma once
// Events with two kinds of listener: bound on a template (permanent, live as
// long as the object) and added by code at run time. RemoveAllListeners drops
// only code-added ones; RemoveListener matches target object and operation.
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/DateTime.h"

namespace mg {

template <class... Args>
class Event {
 public:
  using Fn = std::function<void(Args...)>;

  // A listener bound on the template or scene.
  void AddPermanentListener(const void* target, std::string operation, Fn fn) {
    listeners_.push_back(
        {target, std::move(operation), std::make_shared<Fn>(std::move(fn)), true});
  }
  // A code-added listener.
  void AddListener(const void* target, std::string operation, Fn fn) {
    listeners_.push_back(
        {target, std::move(operation), std::make_shared<Fn>(std::move(fn)), false});
  }
  // Removes the first code-added listener with this target and operation.
  void RemoveListener(const void* target, const std::string& operation) {
    for (auto it = listeners_.begin(); it != listeners_.end(); ++it) {
      if (!it->permanent && it->target == target && it->operation == operation) {
        listeners_.erase(it);
        return;
      }
    }
  }
  void RemoveAllListeners() {
    std::erase_if(listeners_, [](const Listener& l) { return !l.permanent; });
  }
  // Calls every listener present when raising starts, in the order added;
  // listeners removed meanwhile are still called this once. The snapshot
  // shares each listener rather than copying it, so a listener that keeps
  // state of its own keeps it from one raise to the next.
  void Invoke(Args... args) {
    std::vector<std::shared_ptr<Fn>> snapshot;
    snapshot.reserve(listeners_.size());
    for (auto& l : listeners_) snapshot.push_back(l.fn);
    for (auto& fn : snapshot) (*fn)(args...);
  }
  int ListenerCount() const { return static_cast<int>(listeners_.size()); }
  int CodeListenerCount() const {
    int n = 0;
    for (auto& l : listeners_) n += l.permanent ? 0 : 1;
    return n;
  }

 private:
  struct Listener {
    const void* target;
    std::string operation;
    std::shared_ptr<Fn> fn;
    bool permanent;
  };
  std::vector<Listener> listeners_;
};

using MyEvent = Event<>;
using MyIntEvent = Event<int32_t>;
using MyFloatEvent = Event<float>;
using MyStringEvent = Event<std::string>;
using MyTimeSpanEvent = Event<TimeSpan>;

}  // namespace mg
