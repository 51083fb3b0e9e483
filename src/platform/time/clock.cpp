#include "platform/time/clock.h"

#include <algorithm>

namespace arena {

int Clock::beginFrame(std::int64_t unscaledMicros, int maxSteps) {
  frameUnscaled_ = std::max<std::int64_t>(0, unscaledMicros);
  frameScaled_ = static_cast<std::int64_t>(std::llround(static_cast<double>(frameUnscaled_) * scale_));
  now_ += frameScaled_;
  ++frames_;
  accumulator_ += frameScaled_;
  int steps = 0;
  while (accumulator_ >= fixedStep_ && steps < maxSteps) {
    accumulator_ -= fixedStep_;
    ++steps;
  }
  // A long stall does not turn into a burst of catch-up steps later.
  if (steps == maxSteps) accumulator_ = std::min(accumulator_, fixedStep_ - 1);
  return steps;
}

}  // namespace arena
