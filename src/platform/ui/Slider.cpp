/*
 * Stores a clamped value and mirrors it into the fill image. Pointer input goes through SetValue,
 * so it raises the change event just as a call does.
 */
#include "platform/ui/Slider.h"

#include <cmath>

#include "platform/ui/RectTransform.h"

namespace mg {

float Slider::Clamp(float v) const {
  if (std::isnan(v)) v = 0;
  // Written as a negation so that a NaN bound also ends here.
  if (!(maxValue >= minValue)) return minValue;
  return v < minValue ? minValue : (v > maxValue ? maxValue : v);
}

float Slider::normalizedValue() const {
  float range = maxValue - minValue;
  return range > 0 ? (value() - minValue) / range : 0.0f;
}

void Slider::SetValue(float v) {
  float before = value();
  SetValueWithoutNotify(v);
  // Compares clamped values: setting 5 on a 0..1 slider already at 1 raises nothing.
  if (value() != before) onValueChanged.Invoke(value());
}

void Slider::SetValueWithoutNotify(float v) {
  value_ = Clamp(v);
  UpdateFill();
}

void Slider::UpdateFill() {
  if (Image* fill = fillImage.Get()) fill->fillAmount = normalizedValue();
}

void Slider::SetFromPointer(Vec2 screen) {
  Rect r = RectTransform::ScreenRectOf(transform());
  if (!(r.width > 0)) return;
  float t = Clamp01((screen.x - r.xMin()) / r.width);
  // A pointer 50 pixels into a 200 pixel slider gives t 0.25, which is 2.5 on a range of 0..10.
  SetValue(minValue + t * (maxValue - minValue));
}

}  // namespace mg
