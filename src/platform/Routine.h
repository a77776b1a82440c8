#pragma once
// Resumable routines on C++20 coroutines, owned by a behaviour:
//
//   Routine EndOfBattle() { co_await Wait(2.0f); ShowResult(); }
//   StartRoutine(EndOfBattle());
//
// A routine runs at once until its first wait, then resumes in the routines
// step of the first frame at which its wait has elapsed (game time). Stopping
// it, or destroying or deactivating its owner, ends it.
#include "platform/Coroutine.h"
#include <cstdint>
#include <exception>
#include <vector>

namespace mg {

class Behaviour;

class Routine {
 public:
  struct promise_type {
    float wait = 0;        // seconds of game time still to wait
    bool waitFrame = false;  // resume on the next frame whatever the wait
    Routine get_return_object() {
      return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
    }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { std::terminate(); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : h_(h) {}
  Routine(Routine&& o) noexcept : h_(o.h_) { o.h_ = {}; }
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      Reset();
      h_ = o.h_;
      o.h_ = {};
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() { Reset(); }

  Handle Release() {
    Handle h = h_;
    h_ = {};
    return h;
  }

 private:
  void Reset() {
    if (h_) h_.destroy();
    h_ = {};
  }
  Handle h_;
};

// co_await Wait(seconds): continue once that much game time has passed.
struct Wait {
  float seconds;
  explicit Wait(float s) : seconds(s) {}
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept {
    h.promise().wait = seconds;
    h.promise().waitFrame = true;
  }
  void await_resume() const noexcept {}
};

// co_await NextFrame(): continue in the next frame.
struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept {
    h.promise().wait = 0;
    h.promise().waitFrame = true;
  }
  void await_resume() const noexcept {}
};

using RoutineId = uint64_t;

class RoutineScheduler {
 public:
  ~RoutineScheduler() { Clear(); }
  RoutineId Start(Behaviour* owner, Routine routine);
  void Stop(RoutineId id);
  void StopAllOf(const Behaviour* owner);
  bool IsRunning(RoutineId id) const;
  // Advances every routine by dt of game time.
  void Step(float dt);
  void Clear();
  int Count() const { return static_cast<int>(entries_.size()); }

 private:
  struct Entry {
    RoutineId id;
    Behaviour* owner;
    Routine::Handle h;
    bool stopped;
  };
  std::vector<Entry> entries_;
  std::vector<Entry> started_;  // started during a step; joined after it
  bool stepping_ = false;
  RoutineId next_ = 1;
};

}  // namespace mg
