#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

#include "platform/prefs/faulty_file_system.h"
#include "platform/prefs/format.h"
#include "platform/prefs/posix_file_system.h"
#include "platform/prefs/profile_load.h"
#include "platform/prefs/profile_writer.h"
#include "support/file_faults.h"
#include "support/temp_dir.h"

namespace arena::prefs {
namespace {

Snapshot snap(Entries entries) { return std::make_shared<const Entries>(std::move(entries)); }

// Like a real profile, most of it stays the same from one save to the next.
Entries profile(int coins, std::optional<int> xp) {
  Entries e{{"coins", coins}, {"name", std::string("Ann")}, {"owned", std::string(60, '0')}, {"volume", 0.5F}};
  if (xp) e.emplace("xp", *xp);
  return e;
}
const Entries kOld = profile(100, std::nullopt);
const Entries kNew = profile(250, 40);
const Entries kNewer = profile(260, 45);

class PrefsWriter : public ::testing::Test {
 protected:
  // What a new process would load from the folder now.
  LoadedProfile reopen() {
    PosixFileSystem fresh;
    return loadProfile(fresh, paths, std::chrono::system_clock::now());
  }
  // The calls one write made.
  std::vector<std::string> callsOf(ProfileWriter& writer, FaultyFileSystem& faulty, const Entries& entries) {
    const std::size_t before = faulty.calls().size();
    EXPECT_FALSE(writer.write(snap(entries)));
    const std::vector<std::string> all = faulty.calls();
    return {all.begin() + static_cast<std::ptrdiff_t>(before), all.end()};
  }
  static bool rewrote(const std::vector<std::string>& calls) {
    return std::find(calls.begin(), calls.end(), "replace prefs.txt.tmp") != calls.end();
  }

  testing::TempDir dir;
  ProfilePaths paths{dir.path()};
  PosixFileSystem posix;
};

TEST_F(PrefsWriter, AppendsOnlyWhatChangedOnceItKnowsTheFile) {
  FaultyFileSystem fs(posix);
  ProfileWriter writer(fs, paths);
  EXPECT_TRUE(rewrote(callsOf(writer, fs, kOld)));  // a session's first save
  EXPECT_EQ(callsOf(writer, fs, kNew), (std::vector<std::string>{"writeAt prefs.txt", "syncData prefs.txt"}));
  EXPECT_TRUE(callsOf(writer, fs, kNew).empty());  // nothing changed: nothing to write
  EXPECT_FALSE(rewrote(callsOf(writer, fs, kNewer)));

  const LoadedProfile loaded = reopen();
  EXPECT_EQ(loaded.entries, kNewer);
  EXPECT_TRUE(loaded.notices.empty());
  const ParseResult parsed = parseProfile(testing::readBytes(paths.main));
  EXPECT_EQ(parsed.records, 2U);
}

TEST_F(PrefsWriter, RewritesTheWholeFileWhenRecordsWouldGrowPastTheLimitOrTheFile) {
  FaultyFileSystem fs(posix);
  ProfileWriter writer(fs, paths);
  ASSERT_FALSE(writer.write(snap(kOld)));
  int rewrites = 0;
  for (int kill = 1; kill <= 600; ++kill) {
    const Entries next = profile(100 + kill, std::nullopt);
    if (rewrote(callsOf(writer, fs, next))) ++rewrites;
    ASSERT_LE(std::filesystem::file_size(paths.main), encodeProfile(next).size() + ProfileWriter::kRewriteAfterBytes);
  }
  EXPECT_GE(rewrites, 1);
  EXPECT_LE(rewrites, 3);
  EXPECT_EQ(reopen().entries.at("coins"), Value(700));

  // Removing every key: the record would be half the file or more.
  EXPECT_TRUE(rewrote(callsOf(writer, fs, {{"fresh", 1}})));
  EXPECT_EQ(reopen().entries, (Entries{{"fresh", 1}}));
}

// For every call of an appending save and every way it can go wrong there,
// the folder loads as exactly the old or exactly the new contents, without a
// damage notice, and the same writer's next save is read back right: it must
// never append after part of a record.
TEST_F(PrefsWriter, AFaultAtAnyStepOfAnAppendLeavesOldOrNewContents) {
  for (std::size_t step = 1; step <= 2; ++step) {
    for (const testing::FaultCase& fc : testing::kFileFaults) {
      SCOPED_TRACE(std::string(fc.name) + " at call " + std::to_string(step));
      testing::TempDir folder;
      const ProfilePaths here(folder.path());
      FaultyFileSystem fs(posix);
      ProfileWriter writer(fs, here);
      ASSERT_FALSE(writer.write(snap(kOld)));
      fs.faultAtCall(step, fc.fault);
      EXPECT_TRUE(writer.write(snap(kNew)).has_value());

      const LoadedProfile loaded = loadProfile(posix, here, std::chrono::system_clock::now());
      EXPECT_TRUE(loaded.notices.empty());
      const bool syncStep = step == 2;
      if (fc.fault.mode == Fault::Mode::Fail && !syncStep) {
        EXPECT_EQ(loaded.entries, kOld);
      } else {
        EXPECT_TRUE(loaded.entries == kOld || loaded.entries == kNew);
      }

      if (fs.stopped()) continue;  // the process is gone; the load above is what a restart sees
      ASSERT_FALSE(writer.write(snap(kNewer)));
      EXPECT_EQ(loadProfile(posix, here, std::chrono::system_clock::now()).entries, kNewer);
    }
  }
}

}  // namespace
}  // namespace arena::prefs
