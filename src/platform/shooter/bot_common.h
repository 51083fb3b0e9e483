#pragma once
// What the bot's files share (bot_brain.cpp, bot_tactics.cpp, bot_motion.cpp,
// bot_aim.cpp): floor-plane helpers and the few distances and times more
// than one of them uses.

#include <cmath>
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
inline float wrapDegrees(float a) {
  while (a > 180) a -= 360;
  while (a < -180) a += 360;
  return a;
}

}  // namespace arena::bot
