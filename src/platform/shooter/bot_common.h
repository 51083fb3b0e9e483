#pragma once
// What the bot's files share (bot_brain.cpp, bot_tactics.cpp, bot_motion.cpp,
// bot_aim.cpp): floor-plane helpers and the few distances and times more
// than one of them uses.

#include <bit>
#include <cmath>
#include <cstdint>
#include <numbers>

#include "platform/core/deterministic_math.h"
#include "platform/core/math.h"

namespace arena::bot {

inline constexpr float kRadToDeg = 180.0F / std::numbers::pi_v<float>;
// How long a bot remembers where it last saw its target.
inline constexpr double kMemorySeconds = 4.0;
// Nearer than this to a point on its way, a bot is there.
inline constexpr float kArrived = 0.35F;

inline Vec3 flat(Vec3 v) { return {v.x, 0, v.z}; }
inline float flatDistance(Vec3 a, Vec3 b) { return flat(a - b).length(); }
inline float yawOf(Vec3 v) { return det::atan2(v.x, v.z) * kRadToDeg; }
// yawOf with its last question remembered: a bot and its target standing
// still ask the same one frame after frame. The bits are compared, so the
// answer is always the one yawOf gives.
class YawOf {
 public:
  float operator()(Vec3 v) {
    const auto x = std::bit_cast<std::uint32_t>(v.x);
    const auto z = std::bit_cast<std::uint32_t>(v.z);
    if (!known_ || x != x_ || z != z_) {
      yaw_ = yawOf(v);
      x_ = x;
      z_ = z;
      known_ = true;
    }
    return yaw_;
  }

 private:
  std::uint32_t x_ = 0, z_ = 0;
  float yaw_ = 0;
  bool known_ = false;
};
inline float wrapDegrees(float a) {
  while (a > 180) a -= 360;
  while (a < -180) a += 360;
  return a;
}

}  // namespace arena::bot
