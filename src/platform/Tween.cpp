/*
 * Runs time-based animations on scene objects and on values reached through getter and setter
 * functions. The builder functions take a slot from the engine's pool, fill it and return it for
 * chained settings; Step then moves the running entries forward in creation order. A tween
 * captures its start value when its delay ends and writes a value per step until it is done, while
 * a sequence drives the tweens it owns from its own clock. Slots are recycled in Collect, which
 * waits until no Step or Complete is on the stack, and generation numbers make ids of recycled
 * slots stop resolving.
 */
#include "platform/Tween.h"

#include <algorithm>
#include <limits>
#include <string>

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Scene.h"

namespace mg {

namespace {

// Passed as a time step to finish something in one go: it outlasts whatever delay and duration are
// left, and Advance then clamps the elapsed time to the duration.
constexpr float kForever = std::numeric_limits<float>::infinity();
constexpr int kDefaultTweens = 200;
constexpr int kDefaultSequences = 50;
// Completions that start follow-ups on the same target (a flash that fades
// back) are finished too, but a looping chain must not spin forever.
constexpr int kCompleteRounds = 8;

uint32_t NextGeneration(uint32_t g) { return g + 1 == 0 ? 1 : g + 1; }

Quat Negated(Quat q) { return {-q.x, -q.y, -q.z, -q.w}; }

// Spherical interpolation along the shorter arc; t may leave 0..1 (overshooting eases).
Quat Slerp(Quat a, Quat b, float t) {
  float d = a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
  if (d < 0) {
    b = Negated(b);
    d = -d;
  }
  float wa, wb;
  if (d > 0.9995f) {  // nearly equal: sin(theta) would divide by almost zero
    wa = 1 - t;
    wb = t;
  } else {
    float theta = std::acos(d);
    float s = std::sin(theta);
    wa = std::sin((1 - t) * theta) / s;
    wb = std::sin(t * theta) / s;
  }
  return Quat::Normalize(
      {a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb});
}

// The rotation taking direction `from` onto `to` (both unit length). Opposite
// directions turn about the axis closest to world up, so "up" stays up.
Quat FromToRotation(Vec3 from, Vec3 to) {
  float d = Dot(from, to);
  if (d > 0.9999f) return Quat::Identity();
  if (d < -0.9999f) {
    Vec3 axis = Vec3::Up() - from * Dot(from, Vec3::Up());
    if (Length(axis) < 1e-3f) axis = Vec3::Right() - from * Dot(from, Vec3::Right());
    return Quat::AngleAxis(180.0f, axis);
  }
  return Quat::AngleAxis(std::acos(std::clamp(d, -1.0f, 1.0f)) * kRad2Deg, Cross(from, to));
}

// The curve passes through p1 at t = 0 and p2 at t = 1; p0 and p3 shape the tangents, (p2 - p0) /
// 2 at p1 and (p3 - p1) / 2 at p2, so neighbouring segments meet without a corner.
Vec3 CatmullRom(Vec3 p0, Vec3 p1, Vec3 p2, Vec3 p3, float t) {
  float t2 = t * t, t3 = t2 * t;
  return (p1 * 2.0f + (p2 - p0) * t + (p0 * 2.0f - p1 * 5.0f + p2 * 4.0f - p3) * t2 +
          (p1 * 3.0f - p0 - p2 * 3.0f + p3) * t3) *
         0.5f;
}

// Writes the components of `v` selected by `axes` into `into`.
Vec3 Masked(Vec3 into, Vec3 v, uint8_t axes) {
  // Bit 1 is x, 2 is y and 4 is z, so 7 selects the whole vector.
  if (axes & 1) into.x = v.x;
  if (axes & 2) into.y = v.y;
  if (axes & 4) into.z = v.z;
  return into;
}

// A sine of `vibrato` full swings whose height fades from 1 to 0; elasticity shrinks the swings
// below zero. With vibrato 1 and elasticity 0.5, p = 0.25 gives 0.75 and p = 0.75 gives 0.25 *
// -0.5 = -0.125.
float PunchShape(float p, int vibrato, float elasticity) {
  float s = std::sin(2.0f * kPi * static_cast<float>(vibrato) * p);
  if (s < 0) s *= elasticity;
  return (1.0f - p) * s;
}

}  // namespace

// ---- Building tweens (the kinds below fill the private fields) ----

struct TweenBuild {
  using Kind = Tween::Kind;

  // durationArg_ keeps the caller's number, which Advance reads as a speed for a speed-based
  // tween; duration_ is what the clock runs against and may be recomputed at the start. A negative
  // duration counts as 0.
  static Tween& Make(TweenEngine& engine, ObjectHandle target, Kind kind, float duration) {
    Tween& t = engine.NewTween(target);
    t.kind_ = kind;
    t.durationArg_ = std::max(0.0f, duration);
    t.duration_ = t.durationArg_;
    return t;
  }
  static Tween& Make(Transform& tr, Kind kind, float duration) {
    return Make(tr.gameObject->scene().tweens(), tr.gameObject->handle(), kind, duration);
  }
  static Tween& Vector(Transform& tr, Kind kind, Vec3 to, uint8_t axes, float duration) {
    Tween& t = Make(tr, kind, duration);
    t.endArg_ = to;
    t.axes_ = axes;
    return t;
  }
  static Tween& Rotation(Transform& tr, Kind kind, Vec3 euler, float duration, RotateMode mode) {
    Tween& t = Vector(tr, kind, euler, 7, duration);
    t.rotateMode_ = mode;
    return t;
  }
  static Tween& Punch(Transform& tr, Vec3 punch, float duration, int vibrato, float elasticity) {
    Tween& t = Vector(tr, Kind::Punch, punch, 7, duration);
    t.vibrato_ = std::max(1, vibrato);
    t.elasticity_ = std::clamp(elasticity, 0.0f, 1.0f);
    t.ease_ = Ease::Linear;  // the oscillation is its own shape
    return t;
  }
  static Tween& Path(Transform& tr, std::vector<Vec3>& points, float duration, PathType type,
                     int resolution) {
    Tween& t = Make(tr, Kind::Path, duration);
    t.waypoints_.assign(points.begin(), points.end());  // reuses the slot's buffer
    t.pathType_ = type;
    t.resolution_ = std::max(1, resolution);
    return t;
  }
  static Tween& Quaternion(Transform& tr, Quat to, float duration) {
    Tween& t = Make(tr, Kind::RotateQuat, duration);
    t.qEndArg_ = to;
    return t;
  }
  static Tween& Float(ObjectHandle target, std::function<float()>& get,
                      std::function<void(float)>& set, float end, float duration) {
    Tween& t = Make(Scene::Current()->tweens(), target, Kind::Float, duration);
    t.getFloat_ = std::move(get);
    t.setFloat_ = std::move(set);
    t.endArg_ = {end, 0, 0};
    return t;
  }
  static Tween& Vec3Value(ObjectHandle target, std::function<Vec3()>& get,
                          std::function<void(Vec3)>& set, Vec3 end, float duration) {
    Tween& t = Make(Scene::Current()->tweens(), target, Kind::Vector3, duration);
    t.getVec3_ = std::move(get);
    t.setVec3_ = std::move(set);
    t.endArg_ = end;
    return t;
  }
  static Tween& Vec2Value(ObjectHandle target, std::function<Vec2()>& get,
                          std::function<void(Vec2)>& set, Vec2 end, float duration) {
    Tween& t = Make(Scene::Current()->tweens(), target, Kind::Vector2, duration);
    t.getVec2_ = std::move(get);
    t.setVec2_ = std::move(set);
    t.endArg_ = {end.x, end.y, 0};
    return t;
  }
};

// ---- What each kind does when it begins and at each step ----

// Kept as two plain functions over the kinds: the whole behaviour of a kind
// reads in two places, and a tween slot needs no allocation of its own.
struct TweenKinds {
  using Kind = Tween::Kind;

  // Axes outside the mask keep their start value, so they add nothing to the distance. For a
  // y-only tween from (1, 2, 3) to 5 the end is (1, 5, 3); made relative it is (1, 7, 3).
  static Vec3 EndFrom(const Tween& t, Vec3 from) {
    Vec3 end = t.relative_ ? from + t.endArg_ : t.endArg_;
    return Masked(from, end, t.axes_);
  }

  static void BuildPath(Tween& t, Vec3 start) {
    // Control points: the start, then the waypoints made absolute. A point
    // repeating the one before is dropped: as its own neighbour it would put a
    // small loop into the curve.
    Vec3 last = start;
    std::erase_if(t.waypoints_, [&](Vec3& p) {
      if (t.relative_) p = start + p;
      if (Distance(p, last) < 1e-4f) return true;
      last = p;
      return false;
    });
    t.samples_.clear();
    t.lengths_.clear();
    const size_t n = t.waypoints_.size() + 1;
    auto point = [&](size_t i) { return i == 0 ? start : t.waypoints_[i - 1]; };
    t.samples_.push_back(start);
    for (size_t i = 0; i + 1 < n; ++i) {
      Vec3 p1 = point(i), p2 = point(i + 1);
      if (t.pathType_ == PathType::Linear) {
        t.samples_.push_back(p2);
        continue;
      }
      Vec3 p0 = i == 0 ? p1 : point(i - 1);
      Vec3 p3 = i + 2 < n ? point(i + 2) : p2;
      // Writes resolution_ samples per segment, the last being p2 itself so rounding cannot miss a
      // waypoint. Two waypoints at resolution 10 give 1 + 2 * 10 = 21 samples.
      for (int k = 1; k <= t.resolution_; ++k)
        t.samples_.push_back(k == t.resolution_
                                 ? p2
                                 : CatmullRom(p0, p1, p2, p3,
                                              static_cast<float>(k) / static_cast<float>(t.resolution_)));
    }
    float total = 0;
    // lengths_[i] is the distance along the samples from the start to samples_[i]. Both vectors
    // have the same size and the lengths do not decrease, which the binary search in PathPoint
    // relies on.
    t.lengths_.push_back(0);
    for (size_t i = 1; i < t.samples_.size(); ++i) {
      total += Distance(t.samples_[i - 1], t.samples_[i]);
      t.lengths_.push_back(total);
    }
  }

  static float PathLength(const Tween& t) { return t.lengths_.empty() ? 0 : t.lengths_.back(); }

  // Maps a fraction of the path's length to a point, so equal steps cover equal distances however
  // unevenly the samples lie. With lengths 0, 1, 4 and fraction 0.5, d = 2 falls in the second
  // span: k = 2 and f = (2 - 1) / 3. Fractions outside 0..1 are clamped.
  static Vec3 PathPoint(const Tween& t, float fraction) {
    float d = Clamp01(fraction) * PathLength(t);
    auto it = std::upper_bound(t.lengths_.begin(), t.lengths_.end(), d);
    if (it == t.lengths_.end()) return t.samples_.back();
    size_t k = static_cast<size_t>(it - t.lengths_.begin());  // first sample beyond d
    if (k == 0) return t.samples_.front();
    float span = t.lengths_[k] - t.lengths_[k - 1];
    float f = span > 0 ? (d - t.lengths_[k - 1]) / span : 1.0f;
    return Lerp(t.samples_[k - 1], t.samples_[k], f);
  }

  // Captures the start and the end; returns the distance a speed-based tween covers.
  static float Begin(Tween& t, GameObject* go) {
    // A value tween may have no target, which leaves go and tr null; the Float, Vector3 and
    // Vector2 cases therefore stay away from both.
    Transform* tr = go ? &go->transform() : nullptr;
    switch (t.kind_) {
      case Kind::Move:
        t.from_ = tr->position();
        t.to_ = EndFrom(t, t.from_);
        return Distance(t.from_, t.to_);
      case Kind::LocalMove:
        t.from_ = tr->localPosition;
        t.to_ = EndFrom(t, t.from_);
        return Distance(t.from_, t.to_);
      case Kind::Scale:
        t.from_ = tr->localScale;
        t.to_ = EndFrom(t, t.from_);
        return Distance(t.from_, t.to_);
      case Kind::Rotate:
      case Kind::LocalRotate: {
        Quat q = t.kind_ == Kind::Rotate ? tr->rotation() : tr->localRotation;
        // Interpolates the angles as plain numbers, so going from 0 to 720 turns twice. The
        // quaternion branch would see that as no turn at all, and takes the shorter arc for other
        // ends.
        if (t.rotateMode_ == RotateMode::FastBeyond360) {
          t.from_ = q.EulerAngles();
          t.to_ = t.relative_ ? t.from_ + t.endArg_ : t.endArg_;
          return Distance(t.from_, t.to_);
        }
        t.qFrom_ = q;
        t.qTo_ = t.relative_ ? Quat::Normalize(q * Quat::Euler(t.endArg_)) : Quat::Euler(t.endArg_);
        return Quat::Angle(t.qFrom_, t.qTo_);
      }
      case Kind::RotateQuat:
        t.qFrom_ = tr->rotation();
        t.qTo_ = t.relative_ ? Quat::Normalize(t.qFrom_ * t.qEndArg_) : t.qEndArg_;
        return Quat::Angle(t.qFrom_, t.qTo_);
      case Kind::Punch:
        // The scale found here is the rest scale the punch swings around and returns to. The
        // distance of 0 gives a speed-based punch duration 0, so it ends in its first step.
        t.from_ = t.to_ = tr->localScale;
        return 0;
      case Kind::Path:
        BuildPath(t, tr->position());
        t.from_ = t.samples_.front();
        t.to_ = t.samples_.back();
        return PathLength(t);
      case Kind::Float:
        t.from_ = {t.getFloat_ ? t.getFloat_() : 0.0f, 0, 0};
        t.to_ = {t.relative_ ? t.from_.x + t.endArg_.x : t.endArg_.x, 0, 0};
        return std::fabs(t.to_.x - t.from_.x);
      case Kind::Vector3:
        t.from_ = t.getVec3_ ? t.getVec3_() : Vec3{};
        t.to_ = t.relative_ ? t.from_ + t.endArg_ : t.endArg_;
        return Distance(t.from_, t.to_);
      case Kind::Vector2: {
        Vec2 v = t.getVec2_ ? t.getVec2_() : Vec2{};
        t.from_ = {v.x, v.y, 0};
        t.to_ = t.relative_ ? t.from_ + Vec3{t.endArg_.x, t.endArg_.y, 0} : Vec3{t.endArg_.x, t.endArg_.y, 0};
        return Distance(t.from_, t.to_);
      }
    }
    return 0;
  }

  static void FaceAlongPath(Tween& t, Transform& tr, float fraction, Vec3 pos) {
    Vec3 dir = PathPoint(t, fraction + t.lookAhead_) - pos;
    // At fraction 1 the point ahead is clamped to the end and equals pos, so the direction comes
    // from the point behind instead. If that is no use either, as with a look-ahead of 0, the
    // rotation stays as it was.
    if (Length(dir) < 1e-5f) dir = pos - PathPoint(t, fraction - t.lookAhead_);  // at the end
    if (Length(dir) < 1e-5f) return;
    Vec3 axis = Normalized(t.lookAxis_);
    if (Length(axis) < 0.5f) axis = Vec3::Forward();
    // The right-hand rotation acts first: it brings the chosen axis onto forward, and LookRotation
    // then brings forward onto the path direction.
    tr.SetRotation(Quat::Normalize(Quat::LookRotation(dir) * FromToRotation(axis, Vec3::Forward())));
  }

  // `e` is the eased progress; at the end the exact end value is written.
  static void Apply(Tween& t, GameObject* go, float e, bool atEnd) {
    Transform* tr = go ? &go->transform() : nullptr;
    const Vec3 v = atEnd ? t.to_ : Lerp(t.from_, t.to_, e);
    switch (t.kind_) {
      // Reads the current position back and replaces just the chosen axes, so an x tween and a y
      // tween can run on one object side by side.
      case Kind::Move: tr->SetPosition(Masked(tr->position(), v, t.axes_)); break;
      case Kind::LocalMove: tr->localPosition = Masked(tr->localPosition, v, t.axes_); break;
      case Kind::Scale: tr->localScale = v; break;
      case Kind::Rotate:
      case Kind::LocalRotate: {
        Quat q = t.rotateMode_ == RotateMode::FastBeyond360 ? Quat::Euler(v)
                 : atEnd                                    ? t.qTo_
                                                            : Slerp(t.qFrom_, t.qTo_, e);
        if (t.kind_ == Kind::Rotate) tr->SetRotation(q);
        else tr->localRotation = q;
        break;
      }
      case Kind::RotateQuat: tr->SetRotation(atEnd ? t.qTo_ : Slerp(t.qFrom_, t.qTo_, e)); break;
      case Kind::Punch:
        tr->localScale = atEnd ? t.from_ : t.from_ + t.endArg_ * PunchShape(e, t.vibrato_, t.elasticity_);
        break;
      case Kind::Path: {
        float f = atEnd ? 1.0f : e;
        // PathPoint clamps, so an ease that overshoots waits at the end of the path rather than
        // leaving it.
        Vec3 pos = atEnd ? t.samples_.back() : PathPoint(t, f);
        tr->SetPosition(pos);
        if (t.lookAhead_ >= 0) FaceAlongPath(t, *tr, f, pos);
        break;
      }
      case Kind::Float:
        if (t.setFloat_) t.setFloat_(v.x);
        break;
      case Kind::Vector3:
        if (t.setVec3_) t.setVec3_(v);
        break;
      case Kind::Vector2:
        if (t.setVec2_) t.setVec2_({v.x, v.y});
        break;
    }
  }
};

// ---- TweenId ----

static TweenEngine* CurrentEngine() {
  // Ids are looked up in the current scene's engine; without a scene, IsActive is false and Kill
  // and Complete do nothing.
  return Scene::HasCurrent() ? &Scene::Current()->tweens() : nullptr;
}

bool TweenId::IsActive() const {
  TweenEngine* e = CurrentEngine();
  return e && e->IsActive(*this);
}
void TweenId::Kill(bool complete) const {
  if (TweenEngine* e = CurrentEngine()) e->Kill(*this, complete);
}
void TweenId::Complete() const {
  if (TweenEngine* e = CurrentEngine()) e->Complete(*this);
}

// ---- Tween ----

Tween& Tween::SetEase(Ease ease) {
  ease_ = ease;
  return *this;
}
Tween& Tween::SetDelay(float seconds) {
  // Ignored once the tween has begun, like SetSpeedBased and SetRelative: Advance has by then used
  // up the delay and fixed the end value and duration.
  if (!started_) delayLeft_ = std::max(0.0f, seconds);
  return *this;
}
Tween& Tween::SetSpeedBased(bool on) {
  if (!started_) speedBased_ = on;
  return *this;
}
Tween& Tween::SetRelative(bool on) {
  if (!started_) relative_ = on;
  return *this;
}
Tween& Tween::SetLookAt(float lookAhead, Vec3 forwardAxis) {
  lookAhead_ = std::max(0.0f, lookAhead);
  lookAxis_ = forwardAxis;
  return *this;
}
Tween& Tween::OnStart(std::function<void()> fn) {
  onStart_ = std::move(fn);
  return *this;
}
Tween& Tween::OnUpdate(std::function<void()> fn) {
  onUpdate_ = std::move(fn);
  return *this;
}
Tween& Tween::OnComplete(std::function<void()> fn) {
  onComplete_ = std::move(fn);
  return *this;
}

TweenId Tween::id() const { return {index_, generation_, false}; }
bool Tween::IsActive() const { return TweenEngine::Alive(*this); }
void Tween::Kill(bool complete) { engine_->Kill(id(), complete); }
void Tween::Complete() { engine_->Complete(id()); }

// Puts the slot back to defaults while keeping its engine, index and generation. The vectors are
// moved out and back so their buffers survive for the next path tween. The callbacks are destroyed
// here, so this must not run while one of them is executing; the depth_ check in Collect sees to
// that.
void Tween::Reset() {
  TweenEngine* engine = engine_;
  uint32_t index = index_, generation = generation_;
  std::vector<Vec3> waypoints = std::move(waypoints_), samples = std::move(samples_);
  std::vector<float> lengths = std::move(lengths_);
  *this = Tween();
  engine_ = engine;
  index_ = index;
  generation_ = generation;
  waypoints_ = std::move(waypoints);
  samples_ = std::move(samples);
  lengths_ = std::move(lengths);
  waypoints_.clear();
  samples_.clear();
  lengths_.clear();
}

// ---- Sequence ----

bool Sequence::Accepts(const Tween& t) const {
  if (state_ != State::Running || started_) {
    Log::Warning("tween sequence already running: it takes no more tweens");
    return false;
  }
  if (t.state_ != Tween::State::Running || t.started_ || t.owner_ >= 0) {
    Log::Warning("tween sequence: the tween has begun, ended or belongs to a sequence already");
    return false;
  }
  return true;
}

Sequence& Sequence::Place(float at, Tween& t) {
  // A refused tween is left as it is, so a fresh one still plays on its own outside the sequence.
  if (!Accepts(t)) return *this;
  if (t.speedBased_) {
    Log::Warning("tween sequence: a speed-based tween runs for its speed value in seconds");
    t.speedBased_ = false;
  }
  at = std::max(0.0f, at);
  // Join starts from here, the time before the tween's own delay. Append at 1 with delay 0.5 and
  // length 2, and the tween starts at 1.5 and duration_ becomes 3.5, while a following Join begins
  // at 1.
  lastStart_ = at;
  float start = at + t.delayLeft_;  // a delay shifts the tween on the timeline
  t.delayLeft_ = 0;
  // Owned keeps Step from advancing the tween a second time beside its sequence; owner_ makes
  // Collect leave the slot to ReleaseSequence.
  t.state_ = Tween::State::Owned;
  t.owner_ = static_cast<int32_t>(index_);
  items_.push_back({start, t.id(), nullptr, false});
  duration_ = std::max(duration_, start + t.durationArg_);
  return *this;
}

Sequence& Sequence::Append(Tween& t) { return Place(duration_, t); }
Sequence& Sequence::Join(Tween& t) { return Place(lastStart_, t); }
Sequence& Sequence::Insert(float at, Tween& t) { return Place(at, t); }

Sequence& Sequence::AppendInterval(float seconds) {
  if (state_ == State::Running && !started_) duration_ += std::max(0.0f, seconds);
  return *this;
}
Sequence& Sequence::AppendCallback(std::function<void()> fn) { return InsertCallback(duration_, std::move(fn)); }
Sequence& Sequence::InsertCallback(float at, std::function<void()> fn) {
  // A callback runs from inside items_, so growing the vector at that time would move the function
  // being executed.
  if (state_ != State::Running || started_) {
    Log::Warning("tween sequence already running: it takes no more callbacks");
    return *this;
  }
  at = std::max(0.0f, at);
  items_.push_back({at, {}, std::move(fn), false});
  duration_ = std::max(duration_, at);
  return *this;
}
Sequence& Sequence::SetDelay(float seconds) {
  if (!started_) delayLeft_ = std::max(0.0f, seconds);
  return *this;
}
Sequence& Sequence::SetTarget(ObjectHandle target) {
  // Killing, completing or querying by target skips tweens owned by a sequence and looks at this
  // handle instead. A sequence with no target is not found that way, even if its tweens belong to
  // the object.
  target_ = target;
  return *this;
}
Sequence& Sequence::OnComplete(std::function<void()> fn) {
  onComplete_ = std::move(fn);
  return *this;
}

TweenId Sequence::id() const { return {index_, generation_, true}; }
bool Sequence::IsActive() const { return state_ == State::Running; }
void Sequence::Kill(bool complete) { engine_->Kill(id(), complete); }
void Sequence::Complete() { engine_->Complete(id()); }

void Sequence::Reset() {
  TweenEngine* engine = engine_;
  uint32_t index = index_, generation = generation_;
  std::vector<Item> items = std::move(items_);
  *this = Sequence();
  engine_ = engine;
  index_ = index;
  generation_ = generation;
  items_ = std::move(items);
  items_.clear();
}

// ---- TweenEngine ----

TweenEngine::TweenEngine() { SetCapacity(kDefaultTweens, kDefaultSequences); }

// Grows the pools but does not shrink them: a lower capacity just lowers the count at which the
// warning is logged. Reserving up front keeps the free lists from allocating while the capacity is
// not passed.
void TweenEngine::SetCapacity(int tweens, int sequences) {
  tweenCapacity_ = std::max(0, tweens);
  sequenceCapacity_ = std::max(0, sequences);
  freeTweens_.reserve(static_cast<size_t>(tweenCapacity_));
  freeSequences_.reserve(static_cast<size_t>(sequenceCapacity_));
  order_.reserve(static_cast<size_t>(tweenCapacity_ + sequenceCapacity_));
  while (static_cast<int>(tweens_.size()) < tweenCapacity_) freeTweens_.push_back(AddTweenSlot().index_);
  while (static_cast<int>(sequences_.size()) < sequenceCapacity_)
    freeSequences_.push_back(AddSequenceSlot().index_);
  // Lowest slots first: easier to read in a debugger, no other meaning.
  std::sort(freeTweens_.rbegin(), freeTweens_.rend());
  std::sort(freeSequences_.rbegin(), freeSequences_.rend());
}

Tween& TweenEngine::AddTweenSlot() {
  Tween& t = tweens_.emplace_back();
  t.engine_ = this;
  t.index_ = static_cast<uint32_t>(tweens_.size() - 1);
  return t;
}

Sequence& TweenEngine::AddSequenceSlot() {
  Sequence& s = sequences_.emplace_back();
  s.engine_ = this;
  s.index_ = static_cast<uint32_t>(sequences_.size() - 1);
  return s;
}

Tween& TweenEngine::NewTween(ObjectHandle target) {
  if (freeTweens_.empty()) {
    freeTweens_.reserve(tweens_.size() + 1);  // a free list never outgrows the slots
    freeTweens_.push_back(AddTweenSlot().index_);
  }
  uint32_t index = freeTweens_.back();
  freeTweens_.pop_back();
  Tween& t = tweens_[index];
  // Taking and releasing a slot both raise its generation: one used at 5 is released at 6 and used
  // again at 7, so an id holding 5 matches neither later state.
  t.generation_ = NextGeneration(t.generation_);
  t.state_ = Tween::State::Running;
  t.target_ = target;
  order_.push_back({index, t.generation_, false});
  if (++liveTweens_ > tweenCapacity_ && !warnedTweens_) {
    warnedTweens_ = true;
    Log::Warning("more than " + std::to_string(tweenCapacity_) +
                 " tweens at once: growing past the tween capacity");
  }
  return t;
}

Sequence& TweenEngine::NewSequence() {
  if (freeSequences_.empty()) {
    freeSequences_.reserve(sequences_.size() + 1);
    freeSequences_.push_back(AddSequenceSlot().index_);
  }
  uint32_t index = freeSequences_.back();
  freeSequences_.pop_back();
  Sequence& s = sequences_[index];
  s.generation_ = NextGeneration(s.generation_);
  s.state_ = Sequence::State::Running;
  order_.push_back({index, s.generation_, true});
  if (++liveSequences_ > sequenceCapacity_ && !warnedSequences_) {
    warnedSequences_ = true;
    Log::Warning("more than " + std::to_string(sequenceCapacity_) +
                 " tween sequences at once: growing past the sequence capacity");
  }
  return s;
}

// Null for a sequence id, a null id, an index outside the pool or a slot that has since been
// recycled. A tween that has ended but is not yet collected still resolves, so callers check its
// state too.
Tween* TweenEngine::Resolve(TweenId id) {
  if (id.sequence || id.IsNull() || id.index >= tweens_.size()) return nullptr;
  Tween& t = tweens_[id.index];
  return t.generation_ == id.generation ? &t : nullptr;
}

Sequence* TweenEngine::ResolveSequence(TweenId id) {
  if (!id.sequence || id.IsNull() || id.index >= sequences_.size()) return nullptr;
  Sequence& s = sequences_[id.index];
  return s.generation_ == id.generation ? &s : nullptr;
}

bool TweenEngine::IsActive(TweenId id) const {
  auto* self = const_cast<TweenEngine*>(this);
  if (Tween* t = self->Resolve(id)) return Alive(*t);
  if (Sequence* s = self->ResolveSequence(id)) return s->state_ == Sequence::State::Running;
  return false;
}

// Calls no callback and leaves the target at its last written value. The check at the top lets a
// second call pass without effect, so liveTweens_ drops once per tween; the slot itself waits for
// Collect.
void TweenEngine::End(Tween& t) {
  if (!Alive(t)) return;
  t.state_ = Tween::State::Dead;
  --liveTweens_;
}

void TweenEngine::EndSequence(Sequence& s) {
  if (s.state_ != Sequence::State::Running) return;
  s.state_ = Sequence::State::Dead;
  --liveSequences_;
  for (const Sequence::Item& item : s.items_)
    if (Tween* t = Resolve(item.tween)) End(*t);
}

// Moves a tween on by dt and returns whether it needs further steps. Delay, capture, value,
// callbacks and end come in that order, and one long step can pass through them all. The state is
// checked again after onStart_ and onUpdate_, as either may kill the tween.
bool TweenEngine::Advance(Tween& t, float dt) {
  if (!Alive(t)) return false;
  GameObject* go = nullptr;
  if (!t.target_.IsNull()) {
    go = t.target_.Get();
    if (!go) {  // the target is gone: end without touching it
      End(t);
      return false;
    }
  }
  if (!t.started_) {
    // With delay 0.1 and dt 0.25, delayLeft_ becomes -0.15 and the tween begins with 0.15 already
    // elapsed. An infinite step passes through the same way.
    t.delayLeft_ -= dt;
    if (t.delayLeft_ > 0) return true;
    dt = -t.delayLeft_;  // the part of the step past the delay already counts
    t.delayLeft_ = 0;
    float distance = TweenKinds::Begin(t, go);
    // Here durationArg_ is units per second: distance 6 at speed 2 lasts 3 seconds. Speed 0 gives
    // duration 0, which jumps to the end rather than dividing by zero.
    if (t.speedBased_) t.duration_ = t.durationArg_ > 0 ? distance / t.durationArg_ : 0;
    t.started_ = true;
    if (t.onStart_) {
      t.onStart_();
      if (!Alive(t)) return false;
    }
  }
  t.elapsed_ += dt;
  // A duration of 0 is done at once, so the division by duration_ below is not reached with zero.
  const bool done = t.elapsed_ >= t.duration_;
  if (done) {
    t.elapsed_ = t.duration_;
    t.ending_ = true;
  }
  TweenKinds::Apply(t, go, done ? 1.0f : Evaluate(t.ease_, t.elapsed_ / t.duration_), done);
  if (t.onUpdate_) {
    t.onUpdate_();
    if (!Alive(t)) return false;
  }
  if (!done) return true;
  End(t);  // first, so a Kill or Complete from the callback finds it ended
  if (t.onComplete_) t.onComplete_();
  return false;
}

bool TweenEngine::AdvanceSequence(Sequence& s, float dt) {
  if (s.state_ != Sequence::State::Running) return false;
  if (!s.target_.IsNull() && !s.target_.Get()) {
    EndSequence(s);
    return false;
  }
  if (!s.started_) {
    s.delayLeft_ -= dt;
    if (s.delayLeft_ > 0) return true;
    dt = -s.delayLeft_;
    s.delayLeft_ = 0;
    s.started_ = true;
  }
  s.elapsed_ += dt;
  const bool done = s.elapsed_ >= s.duration_;
  if (done) {
    s.elapsed_ = s.duration_;
    s.ending_ = true;
  }
  // Items are not added once started, so indices hold through the callbacks.
  for (size_t i = 0; i < s.items_.size(); ++i) {
    Sequence::Item& item = s.items_[i];
    // Items are visited in the order they were added, not by time: when one step passes two
    // callbacks, the one added first runs first, even if its time is later.
    if (item.done || s.elapsed_ < item.at) continue;
    if (item.callback) {
      // Marked before the call: if the callback completes this sequence early, the nested pass
      // skips this item and finishes the rest, and the state check below then stops the outer
      // loop.
      item.done = true;
      item.callback();
    } else {
      // Hands the tween the time it lacks behind the sequence clock. For an item at 0.3, sequence
      // time 0.5 gives 0.2; at 0.6 the next step gives 0.3 - 0.2 = 0.1. A tween that was killed or
      // lost its target marks its item done and the timeline goes on.
      Tween* t = Resolve(item.tween);
      // At the sequence's end every tween finishes, whatever float rounding says.
      bool running = t && Advance(*t, done ? kForever : (s.elapsed_ - item.at) - t->elapsed_);
      if (!running) item.done = true;
    }
    if (s.state_ != Sequence::State::Running) return false;
  }
  if (!done) return true;
  s.state_ = Sequence::State::Dead;
  --liveSequences_;
  if (s.onComplete_) s.onComplete_();
  return false;
}

// Finishes in one step, including what has not happened yet: a tween still in its delay runs
// onStart_, writes its end value and calls onComplete_. ending_ stops a callback of the last step
// from completing the same tween again.
void TweenEngine::CompleteTween(Tween& t) {
  if (!Alive(t) || t.ending_) return;
  t.ending_ = true;
  Advance(t, kForever);
}

void TweenEngine::CompleteSequence(Sequence& s) {
  if (s.state_ != Sequence::State::Running || s.ending_) return;
  s.ending_ = true;
  AdvanceSequence(s, kForever);
}

// depth_ is a counter, not a flag, because a callback may call Complete inside a Step. While it is
// above 0 Collect does nothing, so no slot is recycled under a tween still being advanced.
void TweenEngine::Step(float dt) {
  ++depth_;
  const size_t count = order_.size();  // tweens made during the step wait for the next
  for (size_t i = 0; i < count; ++i) {
    const Entry e = order_[i];  // a copy: callbacks may grow order_
    if (e.sequence) {
      Sequence& s = sequences_[e.index];
      if (s.generation_ == e.generation) AdvanceSequence(s, dt);
    } else {
      Tween& t = tweens_[e.index];
      if (t.generation_ == e.generation && t.state_ == Tween::State::Running) Advance(t, dt);
    }
  }
  --depth_;
  Collect();
}

void TweenEngine::Kill(TweenId id, bool complete) {
  if (complete) {
    Complete(id);
    return;
  }
  if (Tween* t = Resolve(id)) End(*t);
  else if (Sequence* s = ResolveSequence(id)) EndSequence(*s);
  Collect();
}

void TweenEngine::Complete(TweenId id) {
  ++depth_;
  if (Tween* t = Resolve(id)) CompleteTween(*t);
  else if (Sequence* s = ResolveSequence(id)) CompleteSequence(*s);
  --depth_;
  Collect();
}

int TweenEngine::Complete(ObjectHandle target) {
  if (target.IsNull()) return 0;
  int ended = 0;
  ++depth_;
  size_t begin = 0;
  for (int round = 0; round < kCompleteRounds && begin < order_.size(); ++round) {
    // Fixes the end per round, since callbacks append to order_: with 5 entries and 2 added during
    // round one, round two covers indices 5 and 6. After the last round, newer ones keep running.
    const size_t end = order_.size();
    for (size_t i = begin; i < end; ++i) {
      const Entry e = order_[i];
      if (e.sequence) {
        Sequence& s = sequences_[e.index];
        if (s.generation_ != e.generation || s.state_ != Sequence::State::Running ||
            !(s.target_ == target))
          continue;
        CompleteSequence(s);
        ++ended;
      } else {
        Tween& t = tweens_[e.index];
        if (t.generation_ != e.generation || t.state_ != Tween::State::Running || !(t.target_ == target))
          continue;
        CompleteTween(t);
        ++ended;
      }
    }
    begin = end;  // next round: only what the completions started
  }
  --depth_;
  Collect();
  return ended;
}

int TweenEngine::Kill(ObjectHandle target, bool complete) {
  if (complete) return Complete(target);
  if (target.IsNull()) return 0;
  int ended = 0;
  // Ending calls no callbacks, so order_ does not grow under this loop and references into it stay
  // valid.
  for (const Entry& e : order_) {
    if (e.sequence) {
      Sequence& s = sequences_[e.index];
      if (s.generation_ == e.generation && s.state_ == Sequence::State::Running && s.target_ == target) {
        EndSequence(s);
        ++ended;
      }
    } else {
      Tween& t = tweens_[e.index];
      if (t.generation_ == e.generation && t.state_ == Tween::State::Running && t.target_ == target) {
        End(t);
        ++ended;
      }
    }
  }
  Collect();
  return ended;
}

bool TweenEngine::IsTweening(ObjectHandle target) const {
  if (target.IsNull()) return false;
  // A tween still waiting in its delay is Running too, so it counts as tweening.
  for (const Entry& e : order_) {
    if (e.sequence) {
      const Sequence& s = sequences_[e.index];
      if (s.generation_ == e.generation && s.state_ == Sequence::State::Running && s.target_ == target)
        return true;
    } else {
      const Tween& t = tweens_[e.index];
      if (t.generation_ == e.generation && t.state_ == Tween::State::Running && t.target_ == target)
        return true;
    }
  }
  return false;
}

void TweenEngine::KillAll() {
  // Goes over the slots rather than order_, which no longer lists owned tweens after a Collect;
  // slots not in use are passed over by End.
  for (Tween& t : tweens_) End(t);
  for (Sequence& s : sequences_) EndSequence(s);
  Collect();
}

void TweenEngine::Release(Tween& t) {
  t.Reset();
  t.generation_ = NextGeneration(t.generation_);  // old ids stop resolving
  freeTweens_.push_back(t.index_);
}

void TweenEngine::ReleaseSequence(Sequence& s) {
  // Owned tweens are freed here and not through their own order_ entries. An entry still in the
  // list then has an older generation, and Collect drops it.
  for (const Sequence::Item& item : s.items_)
    if (Tween* t = Resolve(item.tween)) Release(*t);
  s.Reset();
  s.generation_ = NextGeneration(s.generation_);
  freeSequences_.push_back(s.index_);
}

void TweenEngine::Collect() {
  if (depth_ > 0) return;
  std::erase_if(order_, [&](const Entry& e) {
    if (e.sequence) {
      Sequence& s = sequences_[e.index];
      if (s.generation_ != e.generation) return true;
      if (s.state_ == Sequence::State::Running) return false;
      ReleaseSequence(s);
      return true;
    }
    Tween& t = tweens_[e.index];
    if (t.generation_ != e.generation) return true;
    if (t.state_ == Tween::State::Running) return false;
    // Owned: its sequence runs (and later frees) it. Dead and owned: likewise.
    if (t.state_ == Tween::State::Dead && t.owner_ < 0) Release(t);
    return true;
  });
}

// ---- The kinds ----

using Kind = TweenBuild::Kind;

Tween& DOMove(Transform& t, Vec3 to, float d) { return TweenBuild::Vector(t, Kind::Move, to, 7, d); }
// The zeros are fillers: mask 1 lets just x through, as 2 and 4 do for y and z below.
Tween& DOMoveX(Transform& t, float to, float d) { return TweenBuild::Vector(t, Kind::Move, {to, 0, 0}, 1, d); }
Tween& DOMoveY(Transform& t, float to, float d) { return TweenBuild::Vector(t, Kind::Move, {0, to, 0}, 2, d); }
Tween& DOMoveZ(Transform& t, float to, float d) { return TweenBuild::Vector(t, Kind::Move, {0, 0, to}, 4, d); }
Tween& DOLocalMove(Transform& t, Vec3 to, float d) { return TweenBuild::Vector(t, Kind::LocalMove, to, 7, d); }
Tween& DOLocalMoveX(Transform& t, float to, float d) {
  return TweenBuild::Vector(t, Kind::LocalMove, {to, 0, 0}, 1, d);
}
Tween& DOLocalMoveY(Transform& t, float to, float d) {
  return TweenBuild::Vector(t, Kind::LocalMove, {0, to, 0}, 2, d);
}
Tween& DOLocalMoveZ(Transform& t, float to, float d) {
  return TweenBuild::Vector(t, Kind::LocalMove, {0, 0, to}, 4, d);
}
Tween& DORotate(Transform& t, Vec3 euler, float d, RotateMode mode) {
  return TweenBuild::Rotation(t, Kind::Rotate, euler, d, mode);
}
Tween& DOLocalRotate(Transform& t, Vec3 euler, float d, RotateMode mode) {
  return TweenBuild::Rotation(t, Kind::LocalRotate, euler, d, mode);
}
Tween& DORotateQuaternion(Transform& t, Quat to, float d) { return TweenBuild::Quaternion(t, to, d); }
Tween& DOScale(Transform& t, Vec3 to, float d) { return TweenBuild::Vector(t, Kind::Scale, to, 7, d); }
Tween& DOScale(Transform& t, float to, float d) { return DOScale(t, Vec3{to, to, to}, d); }
Tween& DOPunchScale(Transform& t, Vec3 punch, float d, int vibrato, float elasticity) {
  return TweenBuild::Punch(t, punch, d, vibrato, elasticity);
}
Tween& DOPath(Transform& t, std::vector<Vec3> points, float d, PathType type, PathMode, int resolution) {
  return TweenBuild::Path(t, points, d, type, resolution);
}
// Uses the object's own scene, unlike the DOTween functions below, which go to the current one.
int DOComplete(Transform& t) { return t.gameObject->scene().tweens().Complete(t.gameObject->handle()); }
int DOKill(Transform& t, bool complete) {
  return t.gameObject->scene().tweens().Kill(t.gameObject->handle(), complete);
}

namespace DOTween {

// `get` is read once, when the tween begins after its delay, and `set` is called at each step from
// then on. With a null target the tween is not tied to an object: it runs until it is done or is
// ended by id or KillAll, and the calls by target do not find it.
Tween& To(ObjectHandle target, std::function<float()> get, std::function<void(float)> set, float end,
          float duration) {
  return TweenBuild::Float(target, get, set, end, duration);
}
Tween& To(ObjectHandle target, std::function<Vec3()> get, std::function<void(Vec3)> set, Vec3 end,
          float duration) {
  return TweenBuild::Vec3Value(target, get, set, end, duration);
}
Tween& To(ObjectHandle target, std::function<Vec2()> get, std::function<void(Vec2)> set, Vec2 end,
          float duration) {
  return TweenBuild::Vec2Value(target, get, set, end, duration);
}
// Fill it before the next Step: once begun, the sequence refuses further items. A delay puts that
// moment off.
mg::Sequence& Sequence() { return Scene::Current()->tweens().NewSequence(); }
int Complete(ObjectHandle target) { return Scene::Current()->tweens().Complete(target); }
int Kill(ObjectHandle target, bool complete) { return Scene::Current()->tweens().Kill(target, complete); }
bool IsTweening(ObjectHandle target) { return Scene::Current()->tweens().IsTweening(target); }

}  // namespace DOTween

}  // namespace mg
