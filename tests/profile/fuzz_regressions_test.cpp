// Inputs the fuzzers found, kept so the normal suite covers them.

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "profile_fixture.h"

namespace arena::testing {
namespace {

constexpr std::int32_t kIntMax = std::numeric_limits<std::int32_t>::max();
// The highest level whose XP target (level * 500 + 500) fits in 32 bits.
constexpr std::int32_t kMaxLevel = (kIntMax - 500) / 500;

// fuzz_profile_startup: a stored LEVEL near the 32-bit limit overflowed the
// XP target (signed overflow; a negative target in a release build).
TEST_F(ProfileTest, HugeStoredLevelKeepsTheXpTargetInRange) {
  struct Case {
    std::int32_t stored;
    std::int32_t level;
  };
  for (const Case c : {Case{kIntMax, kMaxLevel}, Case{kMaxLevel + 1, kMaxLevel}, Case{kMaxLevel, kMaxLevel},
                       Case{kMaxLevel - 1, kMaxLevel - 1}}) {
    SCOPED_TRACE(c.stored);
    store().setString("SKINSDATA", "1");
    store().setInt("LEVEL", c.stored);
    PlayFabLogin::playerInstance.reset();
    PlayFabLogin& p = startProfile();
    EXPECT_EQ(p.Level, c.level);
    EXPECT_EQ(std::int64_t{p.XPNextLevel}, std::int64_t{p.Level} * 500 + 500);
    EXPECT_GT(p.XPNextLevel, 0);
    EXPECT_TRUE(errors().empty());

    // The offline save writes the level the profile plays at.
    p.SaveHairNoNet();
    EXPECT_EQ(store().getInt("LEVEL"), c.level);
    EXPECT_EQ(store().getString("HAIRDATA"), "00000000000000");
    engine.destroy(p.gameObject());
    frames(1);
  }
}

}  // namespace
}  // namespace arena::testing
