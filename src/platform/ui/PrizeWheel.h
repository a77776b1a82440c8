#pragma once
// A prize wheel: ordered segments of equal angle, clockwise from the pointer
// at the top, each drawn with a probability proportional to its integer
// weight. Spin() picks the stop segment first (one integer draw from the
// scene's random generator), then turns the wheel five times clockwise onto
// it over four seconds and raises the finished event once with its index.
//
// The wheel moves the segment widgets it is given (`views`) around its centre;
// user-interface images do not rotate, so the wheel turns by carrying its
// faces along the circle. Typical use:
//
//   wheel->ReplaceFinishedEvent().AddListener(this, "OnWheelFinished", [this](int32_t i) { ... });
//   if (!wheel->Spin()) { /* refused: one error line was written */ }
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/Event.h"
#include "platform/GameObject.h"
#include "platform/Tween.h"
#include "platform/ui/Color.h"

namespace mg {

class Image;
class RectTransform;
class Text;

struct PrizeWheelSegment {
  std::string label;
  std::string icon;
  Color color = Color::White();
  int32_t weight = 1;
  int32_t id = 0;
  int64_t amount = 0;
};

class PrizeWheel : public Behaviour {
 public:
  static constexpr float kSpinSeconds = 4.0f;
  static constexpr int kTurns = 5;
  static constexpr float kJitter = 0.3f;  // of a segment's angle, each way
  static constexpr int kMinSegments = 3;

  // The widgets of one segment; any part may be null.
  struct View {
    RectTransform* node = nullptr;  // moved around the centre
    Image* face = nullptr;          // tinted with the segment's colour
    Text* label = nullptr;
    Image* icon = nullptr;
  };

  std::vector<PrizeWheelSegment> segments;  // clockwise from the pointer
  std::vector<View> views;                  // one per segment, same order
  std::vector<RectTransform*> rimLights;    // carried along at the segment borders
  float segmentRadius = 200;                // canvas units from the centre to a segment's middle
  float rimRadius = 290;

  bool IsSpinning() const { return spinning_; }
  // Refused (one error line, no draw) with under three segments, a negative
  // weight, a total weight of 0, or while spinning. Returns whether it spun.
  bool Spin();
  // The event raised when the wheel stops. Replacing it drops every earlier
  // listener; the returned event is the one the next stop raises.
  MyIntEvent& ReplaceFinishedEvent();
  MyIntEvent& finishedEvent() { return *finished_; }

  void SetLabel(int index, std::string label);
  // Puts labels, icons, colours and positions in line with the segments and the angle.
  void Redraw();

  // Clockwise turn in degrees, kept within [0, 360) between spins.
  float angle() const { return angle_; }
  void SetAngle(float degrees);
  // The segment under the pointer after the last spin; -1 before the first.
  int32_t stopIndex() const { return stopIndex_; }
  // The segment under the pointer at an angle (degrees clockwise).
  int32_t SegmentAtPointer(float degrees) const;

  void Awake() override;
  // Deactivated mid-spin: jumps to the stop and raises the finished event.
  void OnDisable() override;

 private:
  void Finish();

  std::shared_ptr<MyIntEvent> finished_ = std::make_shared<MyIntEvent>();
  bool spinning_ = false;
  float angle_ = 0;
  float endAngle_ = 0;
  int32_t stopIndex_ = -1;
  int32_t pendingIndex_ = -1;
  TweenId tween_;
  std::vector<ObjectHandle> spinFaces_;  // the views' objects, taken when a spin starts
};

}  // namespace mg
