#include "platform/core/deterministic_math.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <numbers>
#include <random>
#include <vector>

#include "platform/core/math.h"

namespace arena {
namespace {

constexpr double kPi = std::numbers::pi;

// The game's angles: whole turns either way, and the odd large one.
TEST(DeterministicMath, AgreesWithTheCLibraryToTheLastBitsOfADouble) {
  for (double x = -50; x <= 50; x += 0.0137) {
    EXPECT_NEAR(det::sin(x), std::sin(x), 1e-15) << x;
    EXPECT_NEAR(det::cos(x), std::cos(x), 1e-15) << x;
    EXPECT_NEAR(det::atan2(x, 3.1 - x), std::atan2(x, 3.1 - x), 1e-15) << x;
    EXPECT_NEAR(det::exp(x / 4), std::exp(x / 4), std::exp(x / 4) * 1e-15) << x;
    const double unit = x / 50;
    EXPECT_NEAR(det::asin(unit), std::asin(unit), 1e-15) << unit;
  }
  EXPECT_NEAR(det::tan(1.0), std::tan(1.0), 1e-15);
  EXPECT_NEAR(det::sin(1e6), std::sin(1e6), 1e-9);
}

// The series as they were first written, every term summed: stopping once
// the terms round away must not change a single bit.
double fullSinSeries(double r) {
  double sum = 0, term = r;
  for (int n = 1; n <= 12; ++n) {
    sum += term;
    term = -term * (r * r) / static_cast<double>((2 * n) * (2 * n + 1));
  }
  return sum;
}
double fullCosSeries(double r) {
  double sum = 0, term = 1;
  for (int n = 1; n <= 12; ++n) {
    sum += term;
    term = -term * (r * r) / static_cast<double>((2 * n - 1) * (2 * n));
  }
  return sum;
}
double fullAtanSeries(double t) {
  const double u = t / (1.0 + std::sqrt(1.0 + t * t));
  double sum = 0, power = u;
  for (int n = 0; n < 24; ++n) {
    const double term = power / static_cast<double>(2 * n + 1);
    sum += (n % 2 == 0) ? term : -term;
    power *= u * u;
  }
  return 2.0 * sum;
}

// Within pi/4 of zero sine and cosine are their series alone, and atan is
// its series up to tan(pi/8); the sweep steps by an odd amount so the
// arguments' low bits vary, and takes in the tiny and the powers of two.
TEST(DeterministicMath, ShortenedSeriesGiveTheFullSeriesBits) {
  std::vector<double> args;
  for (double r = -0.785; r <= 0.785; r += 1.2345e-5) args.push_back(r);
  for (int e = -60; e <= -1; ++e) {
    args.push_back(std::ldexp(1.0, e));
    args.push_back(std::ldexp(1.0, e) * 1.0000001);
    args.push_back(-std::ldexp(1.0, e));
  }
  args.push_back(0.0);
  args.push_back(-0.0);
  for (const double r : args) {
    ASSERT_EQ(det::sin(r), fullSinSeries(r)) << r;
    ASSERT_EQ(det::cos(r), fullCosSeries(r)) << r;
    // Together, each series runs on until both are done.
    double s = 0, c = 0;
    det::sinCos(r, s, c);
    ASSERT_EQ(s, fullSinSeries(r)) << r;
    ASSERT_EQ(c, fullCosSeries(r)) << r;
    const double t = std::min(std::fabs(r) * 0.5276, 0.414);
    ASSERT_EQ(det::atan(t), fullAtanSeries(t)) << t;
  }
}

TEST(DeterministicMath, QuadrantsZerosAndInfinities) {
  EXPECT_EQ(det::atan2(0.0, -1.0), kPi);
  EXPECT_EQ(det::atan2(-0.0, -1.0), -kPi);
  EXPECT_EQ(det::atan2(1.0, 0.0), kPi / 2);
  EXPECT_EQ(det::atan2(-1.0, 0.0), -kPi / 2);
  EXPECT_EQ(det::atan2(0.0, 0.0), 0.0);
  EXPECT_EQ(det::atan(static_cast<double>(INFINITY)), kPi / 2);
  EXPECT_NEAR(det::atan2(-1.0, -1.0), -3 * kPi / 4, 1e-15);
  EXPECT_EQ(det::exp(0.0), 1.0);
  EXPECT_EQ(det::exp(-1000.0), 0.0);
  EXPECT_TRUE(std::isinf(det::exp(1000.0)));
  EXPECT_TRUE(std::isnan(det::sin(INFINITY)));
  EXPECT_TRUE(std::isnan(det::asin(1.5)));
  EXPECT_EQ(det::asin(1.0), kPi / 2);
  // Floats come back correctly rounded where the C library's are.
  EXPECT_EQ(det::sin(0.5F), std::sin(0.5F));
  EXPECT_EQ(det::atan2(0.3F, 0.7F), std::atan2(0.3F, 0.7F));
}

// Turns work out both at once: the same bits as asking for each, in every
// quadrant, at zeros of either sign and at what is not a number.
TEST(DeterministicMath, SineAndCosineTogetherGiveTheBitsOfEach) {
  std::vector<double> args{0.0, -0.0, kPi / 4, -kPi / 4, kPi / 2, kPi, 1e6, -1e6, INFINITY, -INFINITY, NAN};
  for (double x = -20; x <= 20; x += 0.00731) args.push_back(x);
  for (const double x : args) {
    double s = 0, c = 0;
    det::sinCos(x, s, c);
    const double sin = det::sin(x), cos = det::cos(x);
    EXPECT_EQ(std::memcmp(&s, &sin, sizeof s), 0) << x;
    EXPECT_EQ(std::memcmp(&c, &cos, sizeof c), 0) << x;
    const double tan = det::tan(x), quotient = sin / cos;
    EXPECT_EQ(std::memcmp(&tan, &quotient, sizeof tan), 0) << x;
    float sf = 0, cf = 0;
    det::sinCos(static_cast<float>(x), sf, cf);
    const float sinF = det::sin(static_cast<float>(x)), cosF = det::cos(static_cast<float>(x));
    EXPECT_EQ(std::memcmp(&sf, &sinF, sizeof sf), 0) << x;
    EXPECT_EQ(std::memcmp(&cf, &cosF, sizeof cf), 0) << x;
  }
}

// The float forms take a short series whenever it settles the rounding:
// they must still be the rounded double results to the bit. Arguments by
// their bit patterns, so every exponent from the tiny to the huge comes up,
// and densely over the angles the game turns by.
TEST(DeterministicMath, FloatFormsAreTheRoundedDoubleResults) {
  std::mt19937 random(7);
  std::uniform_int_distribution<std::uint32_t> bits;
  std::uniform_real_distribution<float> angle(-7.0F, 7.0F);
  const auto same = [](float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; };
  std::vector<float> args{0.0F, -0.0F, 1e-45F, -1e-45F, 1.0F, -1.0F, 0.41421356F, 2.4142136F, 0.78539819F,
                          1.5707964F, 3.1415927F, 1e30F, -3e38F, INFINITY, -INFINITY, NAN};
  for (int k = 0; k < 200000; ++k) {
    args.push_back(std::bit_cast<float>(bits(random)));
    args.push_back(angle(random));
  }
  for (std::size_t k = 0; k < args.size(); ++k) {
    const float x = args[k];
    const float y = args[(k * 7919 + 13) % args.size()];
    float s = 0, c = 0;
    det::sinCos(x, s, c);
    double sd = 0, cd = 0;
    det::sinCos(static_cast<double>(x), sd, cd);
    ASSERT_TRUE(same(s, static_cast<float>(sd)) && same(c, static_cast<float>(cd))) << x;
    ASSERT_TRUE(same(det::atan(x), static_cast<float>(det::atan(static_cast<double>(x))))) << x;
    ASSERT_TRUE(same(det::atan2(y, x), static_cast<float>(det::atan2(static_cast<double>(y), static_cast<double>(x)))))
        << y << " " << x;
  }
}

// Euler turns skip the identity factors of a zero pitch or roll; every turn
// must still be the product of all three axis turns to the last bit, signs
// of zeros and NaNs included.
TEST(DeterministicMath, EulerTurnsGiveTheFullProductsBits) {
  const auto full = [](Vec3 d) {
    return Quat::axisAngle({0, 1, 0}, d.y) * Quat::axisAngle({1, 0, 0}, d.x) * Quat::axisAngle({0, 0, 1}, d.z);
  };
  std::vector<float> angles{0.0F, -0.0F, 1e-45F, -1e-45F, 1e-30F, 90, -90, 180, -180, 360, -360, 540, 1e7F,
                            -3e9F, INFINITY, -INFINITY, NAN};
  for (float a = -725; a <= 725; a += 0.6173F) angles.push_back(a);
  const std::vector<float> others{0.0F, -0.0F, 1e-45F, 7.5F, -33, 180, NAN};
  for (const float yaw : angles) {
    for (const float x : others) {
      for (const float z : others) {
        for (const Vec3 d : {Vec3{x, yaw, z}, Vec3{yaw, x, z}, Vec3{x, z, yaw}}) {
          const Quat fast = Quat::euler(d), slow = full(d);
          ASSERT_EQ(std::memcmp(&fast, &slow, sizeof fast), 0) << d.x << " " << d.y << " " << d.z;
        }
      }
    }
  }
}

}  // namespace
}  // namespace arena
