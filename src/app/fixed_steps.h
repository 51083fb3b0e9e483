#pragma once
// Turns real time into whole fixed game steps: the host adds the time since
// its last frame, and runs the steps it is owed. The game always sees the
// same step, whatever the display's rate; a stall (a tab in the background,
// a debugger) is dropped rather than played back at speed.

#include <cstdint>

namespace arena::app {

class FixedSteps {
 public:
  FixedSteps(std::int64_t stepMicros, int maxStepsPerFrame) : step_(stepMicros), max_(maxStepsPerFrame) {}

  // Adds `realMicros` of real time; returns how many steps to run now.
  int add(std::int64_t realMicros) {
    if (realMicros > 0) owed_ += realMicros;
    const std::int64_t due = owed_ / step_;
    if (due > max_) {
      owed_ = 0;
      return max_;
    }
    owed_ -= due * step_;
    return static_cast<int>(due);
  }

  std::int64_t stepMicros() const { return step_; }

 private:
  const std::int64_t step_;
  const int max_;
  std::int64_t owed_ = 0;
};

}  // namespace arena::app
