#include <gtest/gtest.h>

#include <algorithm>

#include "platform/prefs/atomic_save.h"
#include "platform/prefs/faulty_file_system.h"
#include "platform/prefs/format.h"
#include "platform/prefs/posix_file_system.h"
#include "platform/prefs/profile_load.h"
#include "support/file_faults.h"
#include "support/temp_dir.h"

namespace arena::prefs {
namespace {

using testing::TempDir;

const Entries kOlder{{"coins", 10}};
const Entries kOld{{"coins", 100}, {"name", std::string("Ann")}};
const Entries kNew{{"coins", 250}, {"name", std::string("Ann\nthe second")}, {"volume", 0.5F}};

// How many saves came before the one under test: none (a new profile), one
// (main file only) or two (main file and backup).
void prepare(FileSystem& fs, const ProfilePaths& paths, int history) {
  if (history >= 2) {
    ASSERT_FALSE(saveAtomically(fs, paths, encodeProfile(kOlder)));
  }
  if (history >= 1) {
    ASSERT_FALSE(saveAtomically(fs, paths, encodeProfile(kOld)));
  }
}

Entries oldFor(int history) { return history == 0 ? Entries{} : kOld; }

std::optional<Entries> parseFile(const std::filesystem::path& file) {
  if (!std::filesystem::exists(file)) return std::nullopt;
  ParseResult r = parseProfile(testing::readBytes(file));
  EXPECT_TRUE(r.ok()) << file << ": " << r.error->describe();
  return r.entries;
}

std::vector<std::string> cleanSaveCalls(int history) {
  TempDir dir;
  PosixFileSystem posix;
  const ProfilePaths paths(dir.path());
  prepare(posix, paths, history);
  FaultyFileSystem faulty(posix);
  EXPECT_FALSE(saveAtomically(faulty, paths, encodeProfile(kNew)));
  return faulty.calls();
}

TEST(PrefsSave, FlushesTheNewFileBeforeRenamingAndTheFolderAfter) {
  const std::vector<std::string> calls = cleanSaveCalls(2);
  const auto at = [&](const std::string& call) {
    return std::find(calls.begin(), calls.end(), call) - calls.begin();
  };
  const auto n = static_cast<std::ptrdiff_t>(calls.size());
  ASSERT_LT(at("syncFile prefs.txt.tmp"), n);
  EXPECT_LT(at("writeFile prefs.txt.tmp"), at("syncFile prefs.txt.tmp"));
  EXPECT_LT(at("syncFile prefs.txt.tmp"), at("replace prefs.txt.tmp"));
  EXPECT_LT(at("hardLink prefs.txt"), at("replace prefs.txt.tmp"));
  EXPECT_EQ(calls.back().rfind("syncDirectory", 0), 0U);
  EXPECT_LT(at("replace prefs.txt.tmp"), n - 1);
}

TEST(PrefsSave, KeepsThePreviousContentsAsBackup) {
  TempDir dir;
  PosixFileSystem fs;
  const ProfilePaths paths(dir.path());
  prepare(fs, paths, 2);
  ASSERT_FALSE(saveAtomically(fs, paths, encodeProfile(kNew)));
  EXPECT_EQ(parseFile(paths.main), kNew);
  EXPECT_EQ(parseFile(paths.backup), kOld);
  EXPECT_FALSE(std::filesystem::exists(paths.temp));
  EXPECT_FALSE(std::filesystem::exists(paths.backupTemp));

  // The backup and the main file as two names of one file (a copy made with
  // `ln`): renaming one name onto the other does nothing, and says so by
  // succeeding, so the temporary name must still go.
  std::filesystem::remove(paths.backup);
  std::filesystem::create_hard_link(paths.main, paths.backup);
  ASSERT_FALSE(saveAtomically(fs, paths, encodeProfile(kOlder)));
  EXPECT_EQ(parseFile(paths.main), kOlder);
  EXPECT_EQ(parseFile(paths.backup), kNew);
  EXPECT_FALSE(std::filesystem::exists(paths.backupTemp));
}

// For every call of a save and every way it can go wrong there, the folder
// must afterwards load as exactly the old or exactly the new contents, with
// an intact backup, and the next save must work.
TEST(PrefsSave, AFaultAtAnyStepLeavesOldOrNewContents) {
  for (int history = 0; history <= 2; ++history) {
    const std::vector<std::string> steps = cleanSaveCalls(history);
    for (std::size_t step = 1; step <= steps.size(); ++step) {
      for (const testing::FaultCase& fc : testing::kFileFaults) {
        SCOPED_TRACE(std::string(fc.name) + " at " + steps[step - 1] + ", history " + std::to_string(history));
        TempDir dir;
        PosixFileSystem posix;
        const ProfilePaths paths(dir.path());
        prepare(posix, paths, history);
        FaultyFileSystem faulty(posix);
        faulty.faultAtCall(step, fc.fault);
        const std::optional<SaveFailure> failure = saveAtomically(faulty, paths, encodeProfile(kNew));
        const std::string& call = steps[step - 1];
        const bool durableUnknown = call.rfind("syncDirectory", 0) == 0;
        // The backup is refreshed on the way; a failure there does not fail the save.
        const bool backupStep = call == "remove prefs.txt.bak.tmp" || call == "hardLink prefs.txt" ||
                                call == "replace prefs.txt.bak.tmp";
        EXPECT_EQ(failure.has_value(), fc.fault.mode == Fault::Mode::Stop || !backupStep);

        // A new process looks at the folder.
        PosixFileSystem fresh;
        const LoadedProfile loaded = loadProfile(fresh, paths, std::chrono::system_clock::now());
        EXPECT_TRUE(loaded.notices.empty()) << loaded.notices.front();
        if (!failure) {
          EXPECT_EQ(loaded.entries, kNew);
        } else if (fc.fault.mode == Fault::Mode::Fail && !durableUnknown) {
          EXPECT_EQ(loaded.entries, oldFor(history));
        } else {
          EXPECT_TRUE(loaded.entries == oldFor(history) || loaded.entries == kNew);
        }
        if (history == 2) {
          const auto backup = parseFile(paths.backup);
          EXPECT_TRUE(backup == kOlder || backup == kOld);
        }

        const bool hadMain = std::filesystem::exists(paths.main);
        ASSERT_FALSE(saveAtomically(fresh, paths, encodeProfile(kOlder)));
        EXPECT_EQ(parseFile(paths.main), kOlder);
        if (hadMain) {
          EXPECT_EQ(parseFile(paths.backup), loaded.entries);
        }
      }
    }
  }
}

}  // namespace
}  // namespace arena::prefs
