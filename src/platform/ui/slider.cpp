#include "platform/ui/slider.h"

#include <algorithm>
#include <cmath>

namespace arena {

void Slider::setValue(float value) {
  if (!store(value)) return;
  const float now = value_;  // a listener may move it again; the others still hear this change
  onChange.invoke(*this, "onChange", now);
}

void Slider::setValueWithoutNotify(float value) { store(value); }

void Slider::drag(float value) {
  if (acceptsInput()) setValue(value);
}

void Slider::setRange(float minValue, float maxValue) {
  if (!std::isfinite(minValue) || !std::isfinite(maxValue)) return;
  min_ = minValue;
  max_ = maxValue;
  setValue(value_);
}

void Slider::setWholeNumbers(bool whole) {
  wholeNumbers_ = whole;
  setValue(value_);
}

float Slider::constrain(float value) const {
  // A range set backwards still holds the value between its two ends.
  const float lo = std::min(min_, max_);
  const float hi = std::max(min_, max_);
  if (wholeNumbers_) {
    const float wholeLo = std::ceil(lo);
    const float wholeHi = std::floor(hi);
    // A range with no whole number inside keeps the plain clamp below.
    if (wholeLo <= wholeHi) return std::clamp(std::round(value), wholeLo, wholeHi);
  }
  return std::clamp(value, lo, hi);
}

bool Slider::store(float value) {
  if (!std::isfinite(value)) return false;
  const float next = constrain(value);
  if (next == value_) return false;
  value_ = next;
  return true;
}

}  // namespace arena
