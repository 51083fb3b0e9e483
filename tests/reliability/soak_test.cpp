// A short kill soak through the real script, so every test run kills the game
// a few times; `make soak` runs the long one.

#include <filesystem>
#include <fstream>
#include <string>

#include "reliability_fixture.h"
#include "support/temp_dir.h"

namespace arena::reliability {
namespace {

const std::string kSoak = (std::filesystem::path(__FILE__).parent_path() / "../../scripts/soak.sh").string();

TEST(Soak, EightKilledRoundsLeaveAProfileThatLoadsWithNothingLost) {
  const Ran ran = runShell("bash " + kSoak + " --rounds 8 --seed 20 --binary " + std::string(ARENA_BINARY) + " 2>&1");
  EXPECT_EQ(ran.status, 0) << ran.out;
  EXPECT_NE(ran.out.find("soak: 8 rounds, 0 failed"), std::string::npos) << ran.out;
  EXPECT_NE(ran.out.find("most progress lost (saved experience gone later): 0;"), std::string::npos) << ran.out;
}

// Rounds on a disk that fills up mid-run: the game retries its failed saves,
// and the kill comes while it may still be retrying.
TEST(Soak, RoundsKilledWhileRetryingAFailedSaveLoseNothingSaved) {
  const Ran ran = runShell("bash " + kSoak + " --rounds 6 --seed 3 --disk-full-every 2 --binary " +
                           std::string(ARENA_BINARY) + " 2>&1");
  if (ran.out.find("disk-full rounds skipped") != std::string::npos) GTEST_SKIP() << ran.out;
  EXPECT_EQ(ran.status, 0) << ran.out;
  EXPECT_NE(ran.out.find("soak: 6 rounds, 0 failed"), std::string::npos) << ran.out;
  EXPECT_NE(ran.out.find("soak: disk-full rounds 3;"), std::string::npos) << ran.out;
  EXPECT_NE(ran.out.find("most progress lost (saved experience gone later): 0;"), std::string::npos) << ran.out;
}

// The soak has to notice damage, or a green soak means nothing: this game
// flips a byte of the profile file before every dump. The profile is there
// before the first round, so there is a file to damage even when every round
// is killed before its game has saved (the kills come at random moments, and
// on a busy machine they may all come early).
TEST(Soak, FailsWhenTheProfileComesBackDamaged) {
  prefs::testing::TempDir dir;
  const std::filesystem::path profile = dir / "profile";
  ASSERT_EQ(runShell(arena("play --headless --matches 0 --profile " + profile.string() + " >/dev/null 2>&1")).status,
            0);
  const std::filesystem::path damaging = dir / "damaging-arena";
  {
    std::ofstream script(damaging);
    script << "#!/bin/sh\n"
              "if [ \"$1\" = prefs ] && [ -f \"$4/prefs.txt\" ]; then sed -i 's/int \"COINS\"/int \"COINZ\"/' "
              "\"$4/prefs.txt\"; fi\n"
              "exec " << ARENA_BINARY << " \"$@\"\n";
  }
  std::filesystem::permissions(damaging, std::filesystem::perms::owner_all);
  const Ran ran = runShell("bash " + kSoak + " --rounds 3 --seed 1 --binary " + damaging.string() + " --profile " +
                           profile.string() + " 2>&1");
  EXPECT_NE(ran.status, 0) << ran.out;
  EXPECT_NE(ran.out.find("FAILED"), std::string::npos) << ran.out;
  EXPECT_NE(ran.out.find("damaged"), std::string::npos) << ran.out;
}

}  // namespace
}  // namespace arena::reliability
