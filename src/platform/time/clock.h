#pragma once
// Game time. Kept in whole microseconds so that long runs do not drift the
// way summed floats do; the float views are for game code.

#include <cmath>
#include <cstdint>

namespace arena {

class Clock {
 public:
  static constexpr std::int64_t kMicrosPerSecond = 1'000'000;
  // Rounds half away from zero, as std::llround does, without its library
  // call: a body's removal at every kill converts its delay, and the call
  // and its stub were two more cold code lines. The cut is exact: a double
  // minus its truncation loses no bits. Beyond 2^62 (and NaN) the library
  // rounds, as before.
  static std::int64_t toMicros(double seconds) {
    const double micros = seconds * static_cast<double>(kMicrosPerSecond);
    if (!(std::fabs(micros) < 0x1p62)) return static_cast<std::int64_t>(std::llround(micros));
    const auto whole = static_cast<std::int64_t>(micros);
    const double rest = micros - static_cast<double>(whole);
    return whole + static_cast<std::int64_t>(rest >= 0.5) - static_cast<std::int64_t>(rest <= -0.5);
  }

  explicit Clock(std::int64_t fixedStepMicros) : fixedStep_(fixedStepMicros) {}

  // Seconds of scaled game time in this frame (the fixed step inside a physics step).
  float deltaTime() const { return inPhysicsStep_ ? fixedDeltaTime() : seconds(frameScaled_); }
  float unscaledDeltaTime() const { return seconds(frameUnscaled_); }
  float fixedDeltaTime() const { return seconds(fixedStep_); }
  double time() const { return static_cast<double>(now_) / kMicrosPerSecond; }
  std::int64_t nowMicros() const { return now_; }
  std::int64_t frameCount() const { return frames_; }

  // Scales frame time, fixed steps, timed waits and delayed calls; 0 stops them.
  float timeScale() const { return scale_; }
  void setTimeScale(float scale) { scale_ = std::isfinite(scale) && scale > 0 ? scale : 0.0F; }

  // Starts a frame of the given real duration; returns how many fixed steps it holds.
  int beginFrame(std::int64_t unscaledMicros, int maxSteps);
  void setInPhysicsStep(bool inside) { inPhysicsStep_ = inside; }

 private:
  static float seconds(std::int64_t micros) {
    return static_cast<float>(static_cast<double>(micros) / kMicrosPerSecond);
  }

  std::int64_t fixedStep_;
  std::int64_t now_ = 0;
  std::int64_t frameScaled_ = 0;
  std::int64_t frameUnscaled_ = 0;
  std::int64_t accumulator_ = 0;
  std::int64_t frames_ = 0;
  float scale_ = 1.0F;
  bool inPhysicsStep_ = false;
};

}  // namespace arena
