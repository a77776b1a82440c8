#pragma once
// Tweens: values that move from where they are to an end over time, bound to
// the object they animate. A tween whose target object is gone ends without
// touching it and without callbacks, so game code can fire and forget.
//
//   DOMove(bolt.transform(), aim, 20).SetSpeedBased().SetEase(Ease::Linear)
//       .OnComplete([=] { ... });
//
// The engine steps once per frame after routines (the scene's Tick). Tweens
// created while it steps (in a callback) start on the next step. A tween
// captures its start value when it begins, that is when its delay has run out.
// Tweens run on inactive objects too: a pooled object keeps its tweens until
// someone kills them.
#include <cstdint>
#include <deque>
#include <functional>
#include <vector>

#include "platform/Ease.h"
#include "platform/Handle.h"
#include "platform/Math.h"

namespace mg {

class Transform;
class TweenEngine;
class Sequence;

// Fast: the shortest way to the end orientation. FastBeyond360: the Euler
// angles are interpolated literally, so (0, 0, 0) to (0, 360, 0) turns once.
enum class RotateMode { Fast, FastBeyond360 };
enum class PathType { CatmullRom, Linear };
enum class PathMode { Full3D };

// Names a tween or a sequence; stays valid (and inactive) after it ended.
struct TweenId {
  uint32_t index = 0;
  uint32_t generation = 0;  // 0 is never issued: the null id
  bool sequence = false;

  bool IsNull() const { return generation == 0; }
  // Through the current scene's engine.
  bool IsActive() const;
  void Kill(bool complete = false) const;
  void Complete() const;
  bool operator==(const TweenId&) const = default;
};

class Tween {
 public:
  // The builder. Settings that shape the start (delay, speed, relative) only
  // count before the tween begins.
  Tween& SetEase(Ease ease);
  Tween& SetDelay(float seconds);
  // The duration argument becomes units (or degrees) per second; the duration
  // follows from the distance when the tween begins.
  Tween& SetSpeedBased(bool on = true);
  // The end value is an offset from the start value.
  Tween& SetRelative(bool on = true);
  // Paths only: face the point `lookAhead` (a fraction of the path's length)
  // further along. `forwardAxis` is the object's local axis that faces it,
  // (0, 0, -1) for models authored looking backwards.
  Tween& SetLookAt(float lookAhead, Vec3 forwardAxis = Vec3::Forward());
  Tween& OnStart(std::function<void()> fn);     // the delay has run out, it begins
  Tween& OnUpdate(std::function<void()> fn);    // after every step that moved it
  Tween& OnComplete(std::function<void()> fn);  // it reached its end (not on kill)

  TweenId id() const;
  ObjectHandle target() const { return target_; }
  bool IsActive() const;
  void Kill(bool complete = false);
  void Complete();
  // Seconds; for a speed-based tween only known once it has begun.
  float duration() const { return duration_; }
  float elapsed() const { return elapsed_; }
  bool started() const { return started_; }

 private:
  friend class TweenEngine;
  friend class Sequence;
  friend struct TweenBuild;
  friend struct TweenKinds;

  enum class Kind : uint8_t {
    Move, LocalMove, Rotate, LocalRotate, RotateQuat, Scale, Punch, Path, Float, Vector3, Vector2
  };
  enum class State : uint8_t { Free, Running, Owned, Dead };  // Owned: run by a sequence

  void Reset();  // back to a free slot; keeps the buffers' capacity

  TweenEngine* engine_ = nullptr;
  uint32_t index_ = 0;  // the slot
  uint32_t generation_ = 0;
  int32_t owner_ = -1;  // index of the owning sequence
  State state_ = State::Free;
  Kind kind_ = Kind::Move;
  Ease ease_ = Ease::OutQuad;
  RotateMode rotateMode_ = RotateMode::Fast;
  PathType pathType_ = PathType::CatmullRom;
  uint8_t axes_ = 7;  // bit 0 x, bit 1 y, bit 2 z: the components a move writes
  bool started_ = false;
  bool ending_ = false;
  bool speedBased_ = false;
  bool relative_ = false;
  ObjectHandle target_;
  float delayLeft_ = 0;
  float durationArg_ = 0;  // seconds, or a speed
  float duration_ = 0;
  float elapsed_ = 0;

  Vec3 endArg_, from_, to_;
  Quat qEndArg_, qFrom_, qTo_;
  int vibrato_ = 10;
  float elasticity_ = 1;
  int resolution_ = 10;
  float lookAhead_ = -1;  // below 0: the path does not turn the object
  Vec3 lookAxis_ = Vec3::Forward();
  std::vector<Vec3> waypoints_;
  std::vector<Vec3> samples_;  // the sampled polyline, from the start position
  std::vector<float> lengths_;  // path length up to each sample

  std::function<void()> onStart_, onUpdate_, onComplete_;
  std::function<float()> getFloat_;
  std::function<void(float)> setFloat_;
  std::function<Vec3()> getVec3_;
  std::function<void(Vec3)> setVec3_;
  std::function<Vec2()> getVec2_;
  std::function<void(Vec2)> setVec2_;
};

// Tweens and callbacks on one timeline. A sequence owns the tweens put into it:
// they no longer run on their own, and a tween's delay shifts its place on
// the timeline. Build it before it first steps; later additions are refused.
class Sequence {
 public:
  Sequence& Append(Tween& tween);             // after everything so far
  Sequence& Join(Tween& tween);               // alongside the last one added
  Sequence& Insert(float at, Tween& tween);   // at a time from the start
  Sequence& AppendInterval(float seconds);
  Sequence& AppendCallback(std::function<void()> fn);
  Sequence& InsertCallback(float at, std::function<void()> fn);
  Sequence& SetDelay(float seconds);
  // Optional: a sequence with a target ends with it and answers Kill/Complete by target.
  Sequence& SetTarget(ObjectHandle target);
  Sequence& OnComplete(std::function<void()> fn);

  TweenId id() const;
  float duration() const { return duration_; }
  bool IsActive() const;
  void Kill(bool complete = false);
  void Complete();

 private:
  friend class TweenEngine;
  struct Item {
    float at = 0;
    TweenId tween;                  // null for a callback
    std::function<void()> callback;
    bool done = false;
  };
  enum class State : uint8_t { Free, Running, Dead };

  bool Accepts(const Tween& tween) const;
  Sequence& Place(float at, Tween& tween);
  void Reset();

  TweenEngine* engine_ = nullptr;
  uint32_t index_ = 0;
  uint32_t generation_ = 0;
  State state_ = State::Free;
  bool started_ = false;
  bool ending_ = false;
  ObjectHandle target_;
  float delayLeft_ = 0;
  float duration_ = 0;
  float lastStart_ = 0;  // where Join places
  float elapsed_ = 0;
  std::vector<Item> items_;
  std::function<void()> onComplete_;
};

class TweenEngine {
 public:
  TweenEngine();
  TweenEngine(const TweenEngine&) = delete;
  TweenEngine& operator=(const TweenEngine&) = delete;

  // The room the game expects to need, kept ready. Having more alive at once
  // still works (the engine grows) but logs one warning, the first time.
  void SetCapacity(int tweens, int sequences);
  int tweenCapacity() const { return tweenCapacity_; }
  int sequenceCapacity() const { return sequenceCapacity_; }

  void Step(float dt);
  // Ends everything at once, without callbacks.
  void KillAll();

  Tween& NewTween(ObjectHandle target);
  Sequence& NewSequence();

  bool IsActive(TweenId id) const;
  // complete: jump to the end (end values, completion callbacks) instead.
  void Kill(TweenId id, bool complete = false);
  void Complete(TweenId id);
  // By target: the tweens (and sequences given that target) running on their
  // own; tweens inside a sequence are reached through their sequence. Complete
  // also finishes follow-ups on the same target that completions start (a
  // flash that fades back), a few rounds deep. Both return how many ended.
  int Complete(ObjectHandle target);
  int Kill(ObjectHandle target, bool complete = false);
  bool IsTweening(ObjectHandle target) const;

  int ActiveTweenCount() const { return liveTweens_; }
  int ActiveSequenceCount() const { return liveSequences_; }

 private:
  friend class Tween;
  friend class Sequence;
  struct Entry {  // the running order: creation order of tweens and sequences
    uint32_t index;
    uint32_t generation;
    bool sequence;
  };

  static bool Alive(const Tween& t) {
    return t.state_ == Tween::State::Running || t.state_ == Tween::State::Owned;
  }
  Tween* Resolve(TweenId id);
  Sequence* ResolveSequence(TweenId id);
  bool Advance(Tween& t, float dt);
  bool AdvanceSequence(Sequence& s, float dt);
  void CompleteTween(Tween& t);
  void CompleteSequence(Sequence& s);
  void End(Tween& t);
  void EndSequence(Sequence& s);  // and the tweens it still holds
  Tween& AddTweenSlot();
  Sequence& AddSequenceSlot();
  void Release(Tween& t);
  void ReleaseSequence(Sequence& s);
  void Collect();  // frees ended slots; never while a callback may be running

  std::deque<Tween> tweens_;  // a deque: references survive growth
  std::deque<Sequence> sequences_;
  std::vector<uint32_t> freeTweens_, freeSequences_;
  std::vector<Entry> order_;
  int tweenCapacity_ = 0, sequenceCapacity_ = 0;
  int liveTweens_ = 0, liveSequences_ = 0;
  int depth_ = 0;  // > 0 while stepping or completing: slots are not freed
  bool warnedTweens_ = false, warnedSequences_ = false;
};

// ---- Tween kinds. Each binds to the transform's object. ----

Tween& DOMove(Transform& t, Vec3 to, float duration);
Tween& DOMoveX(Transform& t, float to, float duration);
Tween& DOMoveY(Transform& t, float to, float duration);
Tween& DOMoveZ(Transform& t, float to, float duration);
Tween& DOLocalMove(Transform& t, Vec3 to, float duration);
Tween& DOLocalMoveX(Transform& t, float to, float duration);
Tween& DOLocalMoveY(Transform& t, float to, float duration);
Tween& DOLocalMoveZ(Transform& t, float to, float duration);
Tween& DORotate(Transform& t, Vec3 euler, float duration, RotateMode mode = RotateMode::Fast);
Tween& DOLocalRotate(Transform& t, Vec3 euler, float duration, RotateMode mode = RotateMode::Fast);
Tween& DORotateQuaternion(Transform& t, Quat to, float duration);
Tween& DOScale(Transform& t, Vec3 to, float duration);
Tween& DOScale(Transform& t, float to, float duration);
// Shakes the local scale around its start value and ends exactly on it:
//   scale(p) = start + punch * (1 - p) * w(sin(2 * pi * vibrato * p))
// where p is the eased time (Linear unless set), w(x) = x on the outward
// swings and elasticity * x on the swings back (elasticity in 0..1: 0 never
// shrinks past the start). vibrato (at least 1) counts the full swings.
Tween& DOPunchScale(Transform& t, Vec3 punch, float duration, int vibrato = 10, float elasticity = 1);
// Through `points`, starting from the transform's world position (a point equal
// to the one before it, such as a first point at the start, is dropped).
// Catmull-Rom with the end points doubled as their own neighbours, each span
// sampled in `resolution` segments; the object moves at constant speed along
// the samples.
Tween& DOPath(Transform& t, std::vector<Vec3> points, float duration,
              PathType type = PathType::CatmullRom, PathMode mode = PathMode::Full3D,
              int resolution = 10);
// Completes / kills every tween bound to the transform's object.
int DOComplete(Transform& t);
int DOKill(Transform& t, bool complete = false);

namespace DOTween {
// Value tweens: `get` is read when the tween begins, `set` is called every
// step. A null target binds to nothing (the tween runs until it ends).
Tween& To(ObjectHandle target, std::function<float()> get, std::function<void(float)> set,
          float end, float duration);
Tween& To(ObjectHandle target, std::function<Vec3()> get, std::function<void(Vec3)> set,
          Vec3 end, float duration);
Tween& To(ObjectHandle target, std::function<Vec2()> get, std::function<void(Vec2)> set,
          Vec2 end, float duration);
mg::Sequence& Sequence();
int Complete(ObjectHandle target);
int Kill(ObjectHandle target, bool complete = false);
bool IsTweening(ObjectHandle target);
}  // namespace DOTween

}  // namespace mg
