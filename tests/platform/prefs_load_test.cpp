#include <gtest/gtest.h>

#include <regex>

#include "platform/prefs/atomic_save.h"
#include "platform/prefs/faulty_file_system.h"
#include "platform/prefs/format.h"
#include "platform/prefs/posix_file_system.h"
#include "platform/prefs/profile_error.h"
#include "platform/prefs/profile_load.h"
#include "support/temp_dir.h"

namespace arena::prefs {
namespace {

using testing::readBytes;
using testing::writeBytes;

const Entries kGood{{"coins", 100}, {"level", 3}};
const auto kNow = std::chrono::system_clock::time_point(std::chrono::seconds(1'800'000'000));

class PrefsLoad : public ::testing::Test {
 protected:
  // Leaves a main file and a backup that both hold kGood.
  void saveGoodTwice() {
    ASSERT_FALSE(saveAtomically(fs, paths, encodeProfile(kGood)));
    ASSERT_FALSE(saveAtomically(fs, paths, encodeProfile(kGood)));
  }
  LoadedProfile load() { return loadProfile(fs, paths, kNow); }

  // Files in the folder whose names start with `prefix` + ".damaged-".
  std::vector<std::filesystem::path> setAside(const std::string& prefix) const {
    std::vector<std::filesystem::path> found;
    for (const auto& e : std::filesystem::directory_iterator(dir.path())) {
      if (e.path().filename().string().rfind(prefix + ".damaged-", 0) == 0) found.push_back(e.path());
    }
    std::sort(found.begin(), found.end());
    return found;
  }

  testing::TempDir dir;
  PosixFileSystem fs;
  ProfilePaths paths{dir.path()};
};

struct Damage {
  const char* name;
  std::string bytes;
  const char* said;  // what the notice must say about it
};

std::vector<Damage> damages() {
  const std::string good = encodeProfile(kGood);
  std::string flipped = good;
  flipped[20] = static_cast<char>(flipped[20] ^ 0x04);
  return {
      {"truncated", good.substr(0, good.size() / 2), "was damaged (the file was cut short"},
      {"bit flip", flipped, "was damaged (the checksum does not match"},
      {"empty", "", "was damaged (the file is empty)"},
      {"nonsense", "{\"coins\": 9999}\n", "was damaged (line 1: not an Arena profile"},
      {"newer version", "arena-profile 7\nwhatever\n", "was made by a newer version of Arena"},
  };
}

TEST_F(PrefsLoad, DamagedMainIsSetAsideAndTheBackupUsed) {
  for (const Damage& d : damages()) {
    SCOPED_TRACE(d.name);
    for (const auto& e : std::filesystem::directory_iterator(dir.path())) std::filesystem::remove(e.path());
    saveGoodTwice();
    const std::string backupBefore = readBytes(paths.backup);
    writeBytes(paths.main, d.bytes);

    const LoadedProfile loaded = load();
    EXPECT_EQ(loaded.entries, kGood);
    ASSERT_EQ(loaded.notices.size(), 1U);
    const auto aside = setAside("prefs.txt");
    ASSERT_EQ(aside.size(), 1U);
    EXPECT_TRUE(std::regex_match(aside[0].filename().string(), std::regex(R"(prefs\.txt\.damaged-\d{8}-\d{6})")));
    EXPECT_EQ(readBytes(aside[0]), d.bytes);
    EXPECT_FALSE(std::filesystem::exists(paths.main));
    EXPECT_EQ(readBytes(paths.backup), backupBefore);
    EXPECT_EQ(loaded.notices[0].rfind("Your profile file " + std::string(d.said), 0), 0U) << loaded.notices[0];
    EXPECT_NE(loaded.notices[0].find("it was kept as " + aside[0].string() + " and the last good copy was loaded."),
              std::string::npos)
        << loaded.notices[0];
  }
}

TEST_F(PrefsLoad, BothDamagedAreKeptAndANewProfileStarts) {
  writeBytes(paths.main, "arena-profile 1\nint \"coins\" 5\n");
  writeBytes(paths.backup, "garbage");
  const LoadedProfile loaded = load();
  EXPECT_TRUE(loaded.entries.empty());
  ASSERT_EQ(loaded.notices.size(), 1U);
  const auto mainAside = setAside("prefs.txt");
  const auto backupAside = setAside("prefs.txt.bak");
  ASSERT_EQ(mainAside.size(), 1U);
  ASSERT_EQ(backupAside.size(), 1U);
  EXPECT_EQ(readBytes(mainAside[0]), "arena-profile 1\nint \"coins\" 5\n");
  EXPECT_EQ(readBytes(backupAside[0]), "garbage");
  EXPECT_EQ(loaded.notices[0], "Your profile file was damaged (the file was cut short after line 2: it has no end line); it was kept as " +
                                   mainAside[0].string() + ". Its backup was damaged (line 1: not an Arena profile: the first line should be 'arena-profile 2') too; it was kept as " +
                                   backupAside[0].string() + ". A new profile was started.");
}

TEST_F(PrefsLoad, SaysWhatHappenedWhenOnlyOneFileIsThere) {
  {
    const LoadedProfile fresh = load();
    EXPECT_TRUE(fresh.entries.empty());
    EXPECT_TRUE(fresh.notices.empty());
  }
  writeBytes(paths.main, "junk");
  const LoadedProfile noBackup = load();
  EXPECT_TRUE(noBackup.entries.empty());
  ASSERT_EQ(noBackup.notices.size(), 1U);
  EXPECT_NE(noBackup.notices[0].find("There was no earlier copy, so a new profile was started."), std::string::npos);

  writeBytes(paths.backup, encodeProfile(kGood));
  const LoadedProfile mainMissing = load();
  EXPECT_EQ(mainMissing.entries, kGood);
  ASSERT_EQ(mainMissing.notices.size(), 1U);
  EXPECT_EQ(mainMissing.notices[0],
            "Your profile file " + paths.main.string() + " was missing and the last good copy was loaded.");
}

TEST_F(PrefsLoad, NeverOverwritesAnEarlierDamagedFile) {
  writeBytes(paths.main, "first damage");
  (void)load();
  writeBytes(paths.main, "second damage");
  (void)load();  // the same second: the name is taken
  writeBytes(paths.main, "third damage");
  (void)load();
  const auto aside = setAside("prefs.txt");
  ASSERT_EQ(aside.size(), 3U);
  EXPECT_EQ(readBytes(aside[0]), "first damage");
  EXPECT_EQ(aside[1].string(), aside[0].string() + "-2");
  EXPECT_EQ(readBytes(aside[1]), "second damage");
  EXPECT_EQ(readBytes(aside[2]), "third damage");
}

TEST_F(PrefsLoad, RefusesToGoOnWhenAFileCannotBeReadOrSetAside) {
  writeBytes(paths.main, "damaged");
  FaultyFileSystem faulty(fs);
  faulty.faultOn(FileOp::ReadFile, {Fault::Mode::Fail, std::errc::io_error, false});
  try {
    (void)loadProfile(faulty, paths, kNow);
    ADD_FAILURE() << "expected a ProfileError";
  } catch (const ProfileError& e) {
    EXPECT_EQ(std::string(e.what()), "Could not read the profile file " + paths.main.string() + ": Input/output error");
  }

  faulty.faultOn(FileOp::MoveAside, {Fault::Mode::Fail, std::errc::read_only_file_system, false});
  EXPECT_THROW((void)loadProfile(faulty, paths, kNow), ProfileError);
  EXPECT_EQ(readBytes(paths.main), "damaged");
  EXPECT_TRUE(setAside("prefs.txt").empty());
}

}  // namespace
}  // namespace arena::prefs
