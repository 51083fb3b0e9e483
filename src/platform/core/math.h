#pragma once
// Small vector maths for transforms: positions, rotations as quaternions,
// Euler angles in degrees. Rotation order for Euler angles: roll about z,
// then pitch about x, then yaw about y (y up, z forward, x right).

#include <cmath>

namespace arena {

struct Vec3 {
  float x = 0, y = 0, z = 0;

  constexpr Vec3() = default;
  constexpr Vec3(float ax, float ay, float az) : x(ax), y(ay), z(az) {}

  constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
  constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
  constexpr Vec3 operator-() const { return {-x, -y, -z}; }
  constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
  constexpr Vec3 operator/(float s) const { return {x / s, y / s, z / s}; }
  Vec3& operator+=(Vec3 o) { return *this = *this + o; }
  Vec3& operator-=(Vec3 o) { return *this = *this - o; }
  constexpr bool operator==(const Vec3&) const = default;

  float length() const { return std::sqrt(x * x + y * y + z * z); }
  // Vectors of length 1e-5 or less normalise to zero.
  Vec3 normalized() const {
    const float len = length();
    return len > 1e-5F ? *this / len : Vec3{};
  }
  static constexpr Vec3 scaled(Vec3 a, Vec3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
};

constexpr float dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
constexpr Vec3 cross(Vec3 a, Vec3 b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

struct Quat {
  float x = 0, y = 0, z = 0, w = 1;

  static Quat identity() { return {}; }
  static Quat axisAngle(Vec3 axis, float degrees);
  static Quat euler(Vec3 degrees);
  static Quat euler(float x, float y, float z) { return euler(Vec3{x, y, z}); }
  // An Euler turn's yaw factor, and the turn made from it: a yaw shared by
  // several turns (a body's facing and its look) is worked out once, and
  // euler(yawFactor(y), x, z) is euler({x, y, z}) to the bit.
  static Quat yawFactor(float degrees);
  static Quat euler(const Quat& yawFactor, float pitchDegrees, float rollDegrees);

  // Inline: transforms and physics call these millions of times a second.
  Quat operator*(Quat o) const {
    return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y - x * o.z + y * o.w + z * o.x,
            w * o.z + x * o.y - y * o.x + z * o.w, w * o.w - x * o.x - y * o.y - z * o.z};
  }
  Vec3 rotate(Vec3 v) const {
    const Vec3 u{x, y, z};
    const Vec3 t = cross(u, v) * 2.0F;
    return v + t * w + cross(u, t);
  }
  Quat normalized() const {
    const float len = std::sqrt(x * x + y * y + z * z + w * w);
    if (len <= 0) return identity();
    return {x / len, y / len, z / len, w / len};
  }
  Quat inverse() const { return {-x, -y, -z, w}; }
  // Euler angles in degrees, each in [0, 360).
  Vec3 eulerAngles() const;
  bool operator==(const Quat&) const = default;

 private:
  static Quat aboutUnitAxis(Vec3 axis, float degrees);
};

struct Color {
  float r = 1, g = 1, b = 1, a = 1;
  bool operator==(const Color&) const = default;
};

// A layout rectangle in canvas units, origin at the bottom left.
struct Rect {
  float x = 0, y = 0, width = 0, height = 0;
  bool contains(float px, float py) const {
    return px >= x && px < x + width && py >= y && py < y + height;
  }
  bool operator==(const Rect&) const = default;
};

}  // namespace arena
