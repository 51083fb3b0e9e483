#pragma once
// A value between a minimum and a maximum. The game stores slider values, so
// whatever reaches the slider, its value stays finite and inside the range.

#include "platform/ui/control.h"
#include "platform/ui/event.h"

namespace arena {

class Slider : public Control {
 public:
  Event<float> onChange;

  float value() const { return value_; }
  // Clamps into the range, rounds on a whole-number slider, and calls the
  // listeners only when the value really changed. NaN and infinities are ignored.
  void setValue(float value);
  void setValueWithoutNotify(float value);
  // The player moving the handle: nothing happens unless acceptsInput().
  void drag(float value);

  float minValue() const { return min_; }
  float maxValue() const { return max_; }
  bool wholeNumbers() const { return wholeNumbers_; }
  // Changing the range or the rounding re-applies them to the value, and
  // notifies when that moves it. Non-finite bounds are ignored.
  void setRange(float minValue, float maxValue);
  void setMinValue(float minValue) { setRange(minValue, max_); }
  void setMaxValue(float maxValue) { setRange(min_, maxValue); }
  void setWholeNumbers(bool whole);

 private:
  float constrain(float value) const;
  bool store(float value);

  float min_ = 0;
  float max_ = 1;
  bool wholeNumbers_ = false;
  float value_ = 0;
};

}  // namespace arena
