#include "app/fixed_steps.h"

#include <gtest/gtest.h>

namespace arena::app {
namespace {

TEST(FixedSteps, RealTimeBecomesWholeStepsAndTheRestCarriesOver) {
  FixedSteps steps(16'666, 4);
  // A 144 Hz display: most frames owe nothing, every few owe one step.
  int ran = 0;
  for (int frame = 0; frame < 144; ++frame) ran += steps.add(6'944);
  EXPECT_EQ(ran, 59);  // 144 * 6944 us = 0.99994 s of 16.666 ms steps
  EXPECT_EQ(steps.add(16'666 * 2 + 5), 2);
  EXPECT_EQ(steps.add(-100), 0);  // a clock that went back owes nothing
}

TEST(FixedSteps, AStallIsDroppedNotReplayed) {
  FixedSteps steps(16'666, 4);
  EXPECT_EQ(steps.add(5'000'000), 4);
  EXPECT_EQ(steps.add(10'000), 0);  // nothing of the stall is left over
  EXPECT_EQ(steps.add(6'666), 1);
}

}  // namespace
}  // namespace arena::app
