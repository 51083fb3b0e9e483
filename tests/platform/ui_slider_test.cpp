// Slider values: always finite, always inside the range, listeners only on change.

#include <limits>
#include <vector>

#include "platform/ui/slider.h"
#include "support/engine_fixture.h"

namespace arena {
namespace {

using ui_slider = testing::EngineTest;

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

TEST_F(ui_slider, SetValueClampsIntoTheRangeAndRoundsWholeNumbers) {
  struct Case {
    const char* what;
    float min, max;
    bool whole;
    float input, expected;
  };
  // With whole numbers, rounding must not leave the range. Between 0.5 and 2.5 only 1 and 2 are
  // allowed: 2.6 is cut to 2.5, and rounding that up would give 3, so the answer is 2; 0.2
  // likewise ends at 1, not 0. A range given as 10 to 0 acts as 0 to 10.
  const Case cases[] = {
      {"inside", 0, 10, false, 2.5F, 2.5F},
      {"above the max", 0, 10, false, 11, 10},
      {"far above the max", 0, 10, false, 1e30F, 10},
      {"below the min", -5, 5, false, -7, -5},
      {"range set backwards", 10, 0, false, 11, 10},
      {"whole, half rounds up", 0, 10, true, 2.5F, 3},
      {"whole, rounds down", 0, 10, true, 2.4F, 2},
      {"whole, negative half rounds away from zero", -10, 10, true, -2.5F, -3},
      {"whole, above the max", 0, 10, true, 10.6F, 10},
      {"whole, fractional max is never passed", 0.5F, 2.5F, true, 2.6F, 2},
      {"whole, fractional min is never passed", 0.5F, 2.5F, true, 0.2F, 1},
  };
  for (const Case& c : cases) {
    Slider& slider = add<Slider>(c.what);
    slider.setRange(c.min, c.max);
    slider.setWholeNumbers(c.whole);
    slider.setValue(c.input);
    EXPECT_EQ(slider.value(), c.expected) << c.what;
  }
}

TEST_F(ui_slider, ListenersHearOnlyRealChanges) {
  Slider& slider = add<Slider>("Sensitivity");
  slider.setRange(0, 10);
  slider.setWholeNumbers(true);
  std::vector<float> heard;
  // Added once the range and rounding are set, so the record holds only what the calls below
  // cause.
  slider.onChange.add([&](float v) { heard.push_back(v); });

  slider.setValue(4.2F);   // 4
  slider.setValue(3.8F);   // rounds to 4 again
  slider.setValue(12);     // 10
  slider.setValue(99);     // still 10
  // Changes the value from 10 to 7 unheard, which is why no 7 is in the record. The new maximum
  // then brings it to 5, and that is heard.
  slider.setValueWithoutNotify(7);
  slider.setMaxValue(5);   // the value moves down into the new range
  slider.setRange(0, 20);  // the value fits: no call
  EXPECT_EQ(heard, (std::vector<float>{4, 10, 5}));
  EXPECT_EQ(slider.value(), 5);
}

TEST_F(ui_slider, NonFiniteValuesAndBoundsAreIgnored) {
  Slider& slider = add<Slider>("Volume");
  slider.setRange(0, 10);
  slider.setValue(4);
  int calls = 0;
  slider.onChange.add([&](float) { ++calls; });
  // Infinity is refused, not clamped: setValue(kInf) leaves 4, whereas a huge finite value such as
  // 1e30 goes to the maximum. The bounds refuse it as well, since a slider with an endless range
  // would have no finite end to clamp to.
  for (const float v : {kNaN, kInf, -kInf}) {
    slider.setValue(v);
    slider.setValueWithoutNotify(v);
    slider.drag(v);
    slider.setMinValue(v);
    slider.setMaxValue(v);
  }
  EXPECT_EQ(slider.value(), 4);
  EXPECT_EQ(slider.minValue(), 0);
  EXPECT_EQ(slider.maxValue(), 10);
  EXPECT_EQ(calls, 0);
}

}  // namespace
}  // namespace arena
