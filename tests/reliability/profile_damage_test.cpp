// The profile files from outside, through the real `arena`: a save record
// changed on the disk, a profile on a read-only disk, and a dump beside a
// running game.

#include <memory>
#include <string>

#include "platform/prefs/format.h"
#include "platform/prefs/posix_file_system.h"
#include "platform/prefs/profile_paths.h"
#include "platform/prefs/profile_writer.h"
#include "reliability_fixture.h"
#include "support/temp_dir.h"

namespace arena::reliability {
namespace {

using prefs::testing::TempDir;
using prefs::testing::readBytes;

std::string dumpOf(const std::string& profile) { return arena("prefs dump --profile " + profile + " 2>&1"); }

// One headless match: a whole profile, then a save record for every kill.
std::string playedProfile(const TempDir& dir) {
  const std::string profile = dir.path().string();
  EXPECT_EQ(runShell(arena("play --headless --matches 1 --room 0 --seed 6 --match-seconds 30 --profile " + profile +
                           " >/dev/null 2>&1"))
                .status,
            0);
  return profile;
}

// A changed character in the first record: the file is kept aside, what was
// saved before that record loads, the player is told once, and a record cut
// short at the end (what a crash leaves) stays silent.
TEST(ProfileDamage, AChangedSaveRecordIsToldOnceAndTheSavesBeforeItLoad) {
  TempDir dir;
  const std::string profile = playedProfile(dir);
  const prefs::ProfilePaths paths(dir.path());
  // Two kills' saves on top of the played profile, written as the game writes them.
  const prefs::ParseResult played = prefs::parseProfile(readBytes(paths.main));
  ASSERT_TRUE(played.ok());
  prefs::PosixFileSystem fs;
  {
    prefs::ProfileWriter writer(fs, paths);
    prefs::Entries state = played.entries;
    ASSERT_FALSE(writer.write(std::make_shared<const prefs::Entries>(state)));
    for (int kill = 1; kill <= 2; ++kill) {
      state["COINS"] = std::get<std::int32_t>(state.at("COINS")) + 10;
      state["XP"] = std::get<std::int32_t>(state.at("XP")) + 5;
      ASSERT_FALSE(writer.write(std::make_shared<const prefs::Entries>(state)));
    }
  }
  std::string text = readBytes(paths.main);
  const std::size_t firstRecord = text.find('\n', text.find("\nend ") + 1) + 1;
  ASSERT_EQ(text.substr(firstRecord, 12), "int \"COINS\" ");
  text[firstRecord + 12] = text[firstRecord + 12] == '9' ? '8' : static_cast<char>(text[firstRecord + 12] + 1);
  prefs::testing::writeBytes(paths.main, text);

  const Ran inspected = runShell(dumpOf(profile));
  EXPECT_EQ(inspected.status, 0);
  EXPECT_NE(inspected.out.find("save record 1 does not match its checksum, and later saves follow it"),
            std::string::npos)
      << inspected.out;
  EXPECT_EQ(readBytes(paths.main), text) << "a dump only looks";

  const Ran started = runShell(arena("play --headless --matches 0 --profile " + profile + " 2>&1"));
  EXPECT_EQ(started.status, 0) << started.out;
  EXPECT_NE(started.out.find("your progress up to the damaged save was loaded"), std::string::npos) << started.out;
  const Ran after = runShell(dumpOf(profile));
  EXPECT_EQ(after.out.find("damaged"), std::string::npos) << "told once: " << after.out;
  for (const char* key : {"COINS", "XP"}) {
    const std::string line = std::string(key) + "\tint\t" + std::to_string(std::get<std::int32_t>(played.entries.at(key)));
    EXPECT_NE(after.out.find(line + "\n"), std::string::npos) << line << " in " << after.out;
  }

  // A record cut short at the end: silent, nothing set aside.
  TempDir torn;
  const std::string tornProfile = playedProfile(torn);
  const std::string full = readBytes(torn / "prefs.txt");
  prefs::testing::writeBytes(torn / "prefs.txt", full.substr(0, full.size() - 4));
  const Ran cut = runShell(arena("play --headless --matches 0 --profile " + tornProfile + " 2>&1"));
  EXPECT_EQ(cut.status, 0);
  EXPECT_EQ(cut.out.find("damaged"), std::string::npos) << cut.out;
}

// `prefs dump` opens nothing for writing: it reads a profile on a read-only
// disk, leaves a damaged file where it is, and works beside a running game.
TEST(ProfileDamage, ADumpReadsAReadOnlyProfileAndChangesNothing) {
  TempDir dir;
  {
    prefs::PosixFileSystem fs;
    const std::string profile = playedProfile(dir);
    const prefs::ProfilePaths paths(dir.path());
    const prefs::LockResult held = fs.lockExclusive(paths.lock);  // a game running on it
    ASSERT_TRUE(held.lock);
    const Ran beside = runShell(dumpOf(profile));
    EXPECT_EQ(beside.status, 0) << beside.out;
    EXPECT_NE(beside.out.find("COINS\tint\t"), std::string::npos) << beside.out;
  }

  TinyFileSystem disk(dir / "disk", "256k");
  if (!disk.mounted()) GTEST_SKIP() << "cannot mount a tmpfs here (" << disk.error << ")";
  const std::string profile = (dir / "disk" / "profile").string();
  ASSERT_EQ(runShell(arena("play --headless --matches 0 --profile " + profile + " >/dev/null 2>&1")).status, 0);
  prefs::testing::writeBytes(profile + "/prefs.txt.bak", readBytes(profile + "/prefs.txt"));
  prefs::testing::writeBytes(profile + "/prefs.txt", "arena-profile 2\nnot a profile\n");
  ASSERT_TRUE(disk.setReadOnly(true));
  const Ran dump = runShell(dumpOf(profile));
  const Ran listing = runShell("ls " + profile);
  ASSERT_TRUE(disk.setReadOnly(false));
  EXPECT_EQ(dump.status, 0) << dump.out;
  EXPECT_NE(dump.out.find("it was left as it is"), std::string::npos) << dump.out;
  EXPECT_NE(dump.out.find("COINS\tint\t"), std::string::npos) << dump.out;
  EXPECT_EQ(listing.out.find("damaged"), std::string::npos) << listing.out;
}

}  // namespace
}  // namespace arena::reliability
