#include "platform/core/math.h"

#include <numbers>

#include "platform/core/deterministic_math.h"

namespace arena {
namespace {

constexpr float kDegToRad = std::numbers::pi_v<float> / 180.0F;
constexpr float kRadToDeg = 180.0F / std::numbers::pi_v<float>;

float wrapDegrees(float deg) {
  float d = std::fmod(deg, 360.0F);
  if (d < 0) d += 360.0F;
  if (d >= 360.0F) d -= 360.0F;  // fmod of a tiny negative can round to 360
  return d;
}

}  // namespace

Quat Quat::axisAngle(Vec3 axis, float degrees) { return aboutUnitAxis(axis.normalized(), degrees); }

Quat Quat::aboutUnitAxis(Vec3 n, float degrees) {
  const float half = degrees * kDegToRad * 0.5F;
  // No turn about this axis (the pitch and roll of most turns): sin and cos
  // of a zero are exact, so skip the calls and keep the zero's sign.
  float s = half;
  float c = 1.0F;
  if (half != 0) det::sinCos(half, s, c);
  return {n.x * s, n.y * s, n.z * s, c};
}

namespace {

// Whether times the identity turn gives q back bit for bit: x * 1 is exact
// and adding a zero to a number that is not zero leaves it as it is, but a
// zero component takes its sign from the sum of zeros, and infinities and
// what is not a number make NaNs of the zeros.
bool keptByIdentity(const Quat& q) {
  const auto plain = [](float v) { return v != 0 && std::isfinite(v); };
  return plain(q.x) && plain(q.y) && plain(q.z) && plain(q.w);
}

bool isPositiveZero(float v) { return v == 0 && !std::signbit(v); }

}  // namespace

Quat Quat::yawFactor(float degrees) { return aboutUnitAxis({0, 1, 0}, degrees); }

Quat Quat::euler(Vec3 d) { return euler(yawFactor(d.y), d.x, d.z); }

Quat Quat::euler(const Quat& yaw, float pitchDegrees, float rollDegrees) {
  // Roll first, then pitch, then yaw: q = yaw * pitch * roll.
  // The axes are unit length already: normalising them would divide by one.
  // The turns the game asks for most are about one or two axes; the factors
  // left out are identity turns, skipped only where the product would give
  // exactly the same bits.
  if (isPositiveZero(rollDegrees)) {
    if (isPositiveZero(pitchDegrees)) {
      // yaw * 1 * 1: the x and z zeros come out positive whatever their
      // signs, y and w unchanged while neither is zero nor infinite.
      if (yaw.y != 0 && yaw.w != 0 && std::isfinite(yaw.y) && std::isfinite(yaw.w)) return {0, yaw.y, 0, yaw.w};
    } else {
      const Quat turn = yaw * aboutUnitAxis({1, 0, 0}, pitchDegrees);
      if (keptByIdentity(turn)) return turn;
    }
  }
  return yaw * aboutUnitAxis({1, 0, 0}, pitchDegrees) * aboutUnitAxis({0, 0, 1}, rollDegrees);
}

Vec3 Quat::eulerAngles() const {
  // Inverse of yaw * pitch * roll: pitch from the rotated forward's height.
  const Quat q = normalized();
  const float sinPitch = 2.0F * (q.w * q.x - q.y * q.z);
  float pitch = 0, yaw = 0, roll = 0;
  if (std::fabs(sinPitch) >= 0.99999F) {
    // Looking straight up or down: yaw and roll share one axis; keep roll 0.
    pitch = std::copysign(90.0F, sinPitch);
    yaw = det::atan2(-2.0F * (q.x * q.z - q.w * q.y), 1.0F - 2.0F * (q.y * q.y + q.z * q.z)) * kRadToDeg;
  } else {
    pitch = det::asin(sinPitch) * kRadToDeg;
    yaw = det::atan2(2.0F * (q.x * q.z + q.w * q.y), 1.0F - 2.0F * (q.x * q.x + q.y * q.y)) * kRadToDeg;
    roll = det::atan2(2.0F * (q.x * q.y + q.w * q.z), 1.0F - 2.0F * (q.x * q.x + q.z * q.z)) * kRadToDeg;
  }
  return {wrapDegrees(pitch), wrapDegrees(yaw), wrapDegrees(roll)};
}

}  // namespace arena
