#pragma once
// Sine, cosine, arc tangent and the exponential computed the same way on
// every build. The C libraries' versions differ in their last bits between
// the desktop and the browser, and a bot that turns one bit further can miss
// a shot a frame later: one seed would then play two games. These use only
// +, -, *, / and sqrt, which IEEE 754 makes exact on every machine, and work
// in double so the float results are correctly rounded almost always.
//
// Game code uses these instead of std::sin and friends; std::sqrt, fmod,
// floor and the like are exact already.

#include <cmath>

namespace arena::det {

double sin(double x);
double cos(double x);
// Both at once, the same bits as sin(x) and cos(x): one range reduction.
void sinCos(double x, double& s, double& c);
double tan(double x);
double atan(double x);
double atan2(double y, double x);
double asin(double x);  // x in [-1, 1]
double exp(double x);

inline float sin(float x) { return static_cast<float>(sin(static_cast<double>(x))); }
inline float cos(float x) { return static_cast<float>(cos(static_cast<double>(x))); }
// The float forms below round the double functions' results, always to the
// same bits; they get there by a short fixed series where that settles the
// rounding (deterministic_math.cpp), the full one otherwise.
void sinCos(float x, float& s, float& c);
inline float tan(float x) { return static_cast<float>(tan(static_cast<double>(x))); }
float atan2(float y, float x);
float atan(float x);
inline float asin(float x) { return static_cast<float>(asin(static_cast<double>(x))); }
inline float exp(float x) { return static_cast<float>(exp(static_cast<double>(x))); }
// sqrt is exact, and doubles cannot overflow on floats' squares.
inline float hypot(float x, float y) {
  const double dx = x, dy = y;
  return static_cast<float>(std::sqrt(dx * dx + dy * dy));
}

}  // namespace arena::det
