#pragma once
// A value between minValue and maxValue (0..1 unless set), shown as a fill
// from the left. A press or drag on the slider sets the value from the
// pointer's x across the slider's rectangle.
#include "platform/Event.h"
#include "platform/Handle.h"
#include "platform/ui/Image.h"
#include "platform/ui/Selectable.h"

namespace mg {

class Slider : public Selectable {
 public:
  float minValue = 0;
  float maxValue = 1;
  MyFloatEvent onValueChanged;  // raised by SetValue when the value changes
  // Optional: an image whose fillAmount follows normalizedValue().
  Ref<Image> fillImage;

  // Always within minValue..maxValue (minValue if they are the wrong way round).
  float value() const { return Clamp(value_); }
  // The value as a fraction 0..1 of the range (0 for an empty range).
  float normalizedValue() const;
  // NaN is taken as 0; out-of-range values are clamped.
  void SetValue(float v);
  void SetValueWithoutNotify(float v);

 protected:
  void OnPointerDown(Vec2 screen) override { SetFromPointer(screen); }
  void OnPointerDrag(Vec2 screen) override { SetFromPointer(screen); }

 private:
  float Clamp(float v) const;
  void SetFromPointer(Vec2 screen);
  void UpdateFill();
  float value_ = 0;
};

}  // namespace mg
