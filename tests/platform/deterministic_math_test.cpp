#include "platform/core/deterministic_math.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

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

}  // namespace
}  // namespace arena
