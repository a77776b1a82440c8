/*
 * Picks a weighted random segment, then animates the wheel to the angle that brings it under the
 * pointer. Spin validates, draws and starts a tween that updates angle_ and redraws; Finish
 * settles the angle, publishes the result and raises the event. Finish is reached from the tween's
 * completion or from OnDisable, and spinning_ lets it act once per spin. The result is fixed
 * before the wheel moves, so the animation cannot change it.
 */
#include "platform/ui/PrizeWheel.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/Scene.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace mg {
namespace {


float Wrap360(float degrees) {
  float a = std::fmod(degrees, 360.0f);
  if (a < 0) a += 360.0f;
  // Adding 360 to a tiny negative value can round to exactly 360, which must become 0 to stay
  // inside [0, 360).
  return a >= 360.0f ? 0.0f : a;
}

// Uniform in [0, total) for a 64-bit total, by rejection over 64 random bits.
int64_t DrawBelow(Random& random, int64_t total) {
  const uint64_t span = static_cast<uint64_t>(total);
  // The largest multiple of span that fits. Values from here up are drawn again, since a plain
  // remainder would favour the low results. The total must be above 0, which Spin checks first.
  const uint64_t limit = UINT64_MAX - UINT64_MAX % span;
  uint64_t r;
  do r = (static_cast<uint64_t>(random.NextU32()) << 32) | random.NextU32();
  while (r >= limit);
  return static_cast<int64_t>(r % span);
}

}  // namespace

void PrizeWheel::Awake() { Redraw(); }

MyIntEvent& PrizeWheel::ReplaceFinishedEvent() {
  finished_ = std::make_shared<MyIntEvent>();
  return *finished_;
}

bool PrizeWheel::Spin() {
  const std::string who = "prize wheel " + gameObject->name + ": ";
  if (spinning_) {
    Log::Error(who + "already spinning");
    return false;
  }
  spinFaces_.clear();
  for (const View& v : views)
    if (v.node) spinFaces_.push_back(v.node->gameObject->handle());
  if (static_cast<int>(segments.size()) < kMinSegments) {
    Log::Error(who + "needs at least " + std::to_string(kMinSegments) + " segments, has " +
               std::to_string(segments.size()));
    return false;
  }
  int64_t total = 0;
  for (size_t i = 0; i < segments.size(); ++i) {
    if (segments[i].weight < 0) {
      Log::Error(who + "segment " + std::to_string(i) + " has a negative weight");
      return false;
    }
    total += segments[i].weight;  // at most 2^31 per segment: no overflow for any real count
  }
  if (total <= 0) {
    Log::Error(who + "the weights add up to 0");
    return false;
  }

  Random& random = *scene().services().random;
  const int64_t draw = DrawBelow(random, total);
  int32_t index = 0;
  int64_t cumulative = 0;
  for (size_t i = 0; i < segments.size(); ++i) {
    cumulative += segments[i].weight;
    // Example: weights 1, 2, 1 and draw 2 give running sums 1, then 3, so index 1 wins. A segment
    // of weight 0 adds nothing to the sum and cannot be picked.
    if (draw < cumulative) {
      index = static_cast<int32_t>(i);
      break;
    }
  }

  const float seg = 360.0f / static_cast<float>(segments.size());
  // Being below half a segment each way, the jitter cannot carry the stop across a border.
  const float jitter = random.Range(-kJitter, kJitter) * seg;
  // The point of the wheel that must end under the pointer, and how far to turn to it.
  const float target = (static_cast<float>(index) + 0.5f) * seg + jitter;
  const float start = angle_;
  // A point at wheel angle p shows at p + angle_, so the pointer at 0 needs an angle of -target.
  // With 8 segments, index 2, no jitter and start 0, target is 112.5, rest 247.5 and endAngle_
  // 1800 + 247.5 = 2047.5.
  const float rest = Wrap360(-target - start);
  endAngle_ = start + static_cast<float>(kTurns) * 360.0f + rest;
  pendingIndex_ = index;
  spinning_ = true;

  Tween& t = DOTween::To(
      gameObject->handle(), [this] { return angle_; },
      [this](float a) {
        angle_ = a;
        Redraw();
      },
      endAngle_, kSpinSeconds);
  t.SetEase(Ease::OutQuart).OnComplete([this] { Finish(); });
  tween_ = t.id();
  return true;
}

void PrizeWheel::Finish() {
  if (!spinning_) return;
  tween_ = {};
  // The state is settled before the event is raised, so a listener can read the result or start
  // another spin from inside it.
  spinning_ = false;
  angle_ = Wrap360(endAngle_);
  stopIndex_ = pendingIndex_;
  Redraw();
  // Held here: a listener may replace the event while it is raised.
  std::shared_ptr<MyIntEvent> event = finished_;
  event->Invoke(stopIndex_);
}

void PrizeWheel::OnDisable() {
  if (!spinning_) return;
  tween_.Kill();
  // Faces already gone: the wheel is being destroyed with its scene (a
  // restart, a kill). Nothing is left to draw, and nobody is left to pay.
  for (const ObjectHandle& face : spinFaces_)
    if (!face.Get()) {
      spinning_ = false;
      return;
    }
  Finish();
}

void PrizeWheel::SetLabel(int index, std::string label) {
  if (index < 0 || index >= static_cast<int>(segments.size())) return;
  segments[static_cast<size_t>(index)].label = std::move(label);
  Redraw();
}

void PrizeWheel::SetAngle(float degrees) {
  angle_ = Wrap360(degrees);
  Redraw();
}

int32_t PrizeWheel::SegmentAtPointer(float degrees) const {
  if (segments.empty()) return -1;
  const float seg = 360.0f / static_cast<float>(segments.size());
  const float onWheel = Wrap360(-degrees);  // the wheel's own angle now under the pointer
  int32_t i = static_cast<int32_t>(onWheel / seg);
  // Rounding in the division could give an index equal to the count just below 360 degrees, hence
  // the cap.
  return std::min(i, static_cast<int32_t>(segments.size()) - 1);
}

void PrizeWheel::Redraw() {
  const size_t n = segments.size();
  if (n == 0) return;
  const float seg = 360.0f / static_cast<float>(n);
  auto place = [](RectTransform* node, float degrees, float radius) {
    if (!node) return;
    const float rad = degrees * kPi / 180.0f;
    // Sine for x and cosine for y put 0 degrees at the top and count clockwise: 90 degrees is
    // (radius, 0).
    node->anchoredPosition = {radius * std::sin(rad), radius * std::cos(rad)};
  };
  for (size_t i = 0; i < views.size() && i < n; ++i) {
    const View& v = views[i];
    const PrizeWheelSegment& s = segments[i];
    // The half step puts the widget in the middle of its segment; the rim lights below omit it, so
    // with one light per segment they sit on the borders.
    place(v.node, (static_cast<float>(i) + 0.5f) * seg + angle_, segmentRadius);
    if (v.face) v.face->color = s.color;
    if (v.label && v.label->text != s.label) v.label->text = s.label;
    if (v.icon) v.icon->sprite = s.icon;
  }
  for (size_t i = 0; i < rimLights.size(); ++i) {
    const float step = 360.0f / static_cast<float>(rimLights.size());
    place(rimLights[i], static_cast<float>(i) * step + angle_, rimRadius);
  }
}

}  // namespace mg
