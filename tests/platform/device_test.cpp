// Random numbers, Euler angles and the printable form of stored text.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "platform/core/math.h"
#include "platform/device/log.h"
#include "platform/device/random.h"

namespace arena {
namespace {

// The upper bound is exclusive, so range(0, 11) has 11 possible values. The seed is fixed, so the
// 2000 draws that must cover them are the same on each run.
TEST(Random, RangeStaysInsideItsBoundsAndCoversThem) {
  Random random(7);
  std::set<int> seen;
  for (int i = 0; i < 2000; ++i) {
    const int v = random.range(0, 11);
    ASSERT_GE(v, 0);
    ASSERT_LT(v, 11);
    seen.insert(v);
  }
  EXPECT_EQ(seen.size(), 11U);
  EXPECT_EQ(random.range(4, 4), 4);
  // An empty or reversed range gives back its lower bound.
  EXPECT_EQ(random.range(5, 2), 5);
  EXPECT_EQ(random.range(-3, -2), -3);
}

TEST(Random, SameSeedGivesTheSameSequence) {
  Random a(42);
  Random b(42);
  Random c(43);
  bool differs = false;
  for (int i = 0; i < 100; ++i) {
    const int va = a.range(0, 1000);
    EXPECT_EQ(va, b.range(0, 1000));
    // Once a difference is found, the short circuit stops drawing from c; one mismatch is enough.
    differs = differs || va != c.range(0, 1000);
  }
  EXPECT_TRUE(differs);
}

TEST(Euler, AnglesReadBackInZeroTo360) {
  const Vec3 cases[] = {{10, 20, 30}, {-10, 200, 0}, {45, 359, 90}, {0, 0, 0}, {80, -90, 15}};
  for (const Vec3 e : cases) {
    const Vec3 back = Quat::euler(e).eulerAngles();
    for (const float v : {back.x, back.y, back.z}) {
      EXPECT_GE(v, 0.0F);
      EXPECT_LT(v, 360.0F);
    }
    // The read-back angles describe the same rotation.
    const Quat a = Quat::euler(e);
    const Quat b = Quat::euler(back);
    // A quaternion and its negation are the same rotation, so the dot product may be near 1 or -1;
    // hence the absolute value.
    EXPECT_NEAR(std::fabs(a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w), 1.0F, 1e-4F) << e.x << " " << e.y;
  }
}

TEST(Euler, PitchPastNinetyDegreesFoldsBackTheEngineWay) {
  // Pitch 100 and pitch 80 with yaw and roll both at 180 are the same rotation.
  const Vec3 back = Quat::euler({100, 0, 0}).eulerAngles();
  EXPECT_NEAR(back.x, 80.0F, 1e-3F);
  EXPECT_NEAR(back.y, 180.0F, 1e-3F);
  EXPECT_NEAR(back.z, 180.0F, 1e-3F);
}

TEST(Euler, YawTurnsForwardTowardsRight) {
  const Vec3 f = Quat::euler({0, 90, 0}).rotate({0, 0, 1});
  EXPECT_NEAR(f.x, 1.0F, 1e-6F);
  EXPECT_NEAR(f.z, 0.0F, 1e-6F);
}

// A sink that shows no debug lines still gets every error and notice, and
// one that does gets every line whole, however it was written.
TEST(Log, DebugLinesReachOnlyTheSinksThatShowThem) {
  Log log;
  std::vector<std::string> all;
  std::vector<std::string> quiet;
  log.addSink([&](LogLevel, std::string_view line) { all.emplace_back(line); });
  // The trailing false makes this sink skip what write() sends.
  log.addSink([&](LogLevel, std::string_view line) { quiet.emplace_back(line); }, false);
  const std::string longValue(80, 'x');
  log.write("plain");
  log.write("Coin", 10);
  log.write("String", "250");
  log.write("Long", longValue);
  log.error("broken");
  log.notice("saved");
  // The two parts of a write are joined with no separator: "Coin" and 10 give "Coin10".
  EXPECT_EQ(all, (std::vector<std::string>{"plain", "Coin10", "String250", "Long" + longValue, "broken", "saved"}));
  EXPECT_EQ(quiet, (std::vector<std::string>{"broken", "saved"}));
}

TEST(Printable, ControlCharactersAndBadUtf8AreShownEscaped) {
  EXPECT_EQ(printable("abc"), "abc");
  EXPECT_EQ(printable("a\nb\tc"), "a\\nb\\tc");
  EXPECT_EQ(printable("\x1b[2J"), "\\x1B[2J");
  EXPECT_EQ(printable("caf\xc3\xa9"), "caf\xc3\xa9");  // valid UTF-8 stays
  // 0xFF never occurs in UTF-8, and 0xC3 lacks its continuation byte.
  EXPECT_EQ(printable("\xff\xc3"), "\\xFF\\xC3");
  // Well-formed UTF-8 for U+009B, yet still escaped, byte by byte.
  EXPECT_EQ(printable("\xc2\x9b"), "\\xC2\\x9B");  // a C1 control
  // The explicit length keeps the text past the NUL.
  EXPECT_EQ(printable(std::string("a\0b", 3)), "a\\x00b");
  // Doubling the backslash keeps a stored backslash and n distinct from an escaped newline.
  EXPECT_EQ(printable("back\\slash"), "back\\\\slash");
}

}  // namespace
}  // namespace arena
