#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/prefs/faulty_file_system.h"
#include "platform/prefs/format.h"
#include "platform/prefs/open_profile.h"
#include "platform/prefs/posix_file_system.h"
#include "platform/prefs/profile_error.h"
#include "platform/prefs/profile_paths.h"
#include "support/temp_dir.h"

namespace arena::prefs {
namespace {

std::string inUseMessage(const std::filesystem::path& dir, long pid) {
  return "The profile folder " + dir.string() + " is in use by another running Arena (pid " + std::to_string(pid) +
         "). Close it first, or use --profile DIR to play with another profile.";
}

TEST(PrefsOpen, CreatesTheFolderSavesAndRecoversOnReopen) {
  testing::TempDir root;
  const std::filesystem::path dir = root / "deep/profile";
  PosixFileSystem fs;
  const Entries progress{{"coins", 42}, {"items", std::string("sword,shield")}};
  {
    OpenedProfile first = openProfile(dir, fs);
    EXPECT_TRUE(first.entries.empty());
    EXPECT_TRUE(first.notices.empty());
    EXPECT_EQ(first.dir, dir);
    first.persistence->submit(std::make_shared<const Entries>(progress));
    EXPECT_TRUE(first.persistence->waitDurable());
  }
  {
    OpenedProfile second = openProfile(dir, fs);
    EXPECT_EQ(second.entries, progress);
    EXPECT_TRUE(second.notices.empty());
    // A session's first save rewrites the file and keeps the one before as the backup.
    second.persistence->submit(std::make_shared<const Entries>(progress));
    EXPECT_TRUE(second.persistence->waitDurable());
  }
  testing::writeBytes(ProfilePaths(dir).main, "arena-profile 1\n");
  OpenedProfile third = openProfile(dir, fs);
  EXPECT_EQ(third.entries, progress);
  ASSERT_EQ(third.notices.size(), 1U);
  EXPECT_NE(third.notices[0].find("the last good copy was loaded"), std::string::npos);
}

TEST(PrefsOpen, ASecondOpenFailsUntilTheFirstIsClosed) {
  testing::TempDir dir;
  PosixFileSystem fs;
  OpenedProfile first = openProfile(dir.path(), fs);
  try {
    (void)openProfile(dir.path(), fs);
    ADD_FAILURE() << "expected ProfileInUseError";
  } catch (const ProfileInUseError& e) {
    EXPECT_EQ(std::string(e.what()), inUseMessage(dir.path(), ::getpid()));
  }
  first.persistence.reset();
  EXPECT_NO_THROW((void)openProfile(dir.path(), fs));
}

TEST(PrefsOpen, AnotherProcessIsRefusedAndToldOurPid) {
  testing::TempDir dir;
  PosixFileSystem fs;
  const LockResult held = fs.lockExclusive(ProfilePaths(dir.path()).lock);
  ASSERT_TRUE(held.lock);
  const long parent = ::getpid();
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    int code = 1;
    try {
      PosixFileSystem childFs;
      (void)openProfile(dir.path(), childFs);
    } catch (const ProfileInUseError& e) {
      code = std::string(e.what()) == inUseMessage(dir.path(), parent) ? 0 : 2;
    } catch (...) {
      code = 3;
    }
    ::_exit(code);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "1: opened anyway, 2: wrong message, 3: wrong error";
}

TEST(PrefsOpen, AFolderThatCannotBeCreatedOrWrittenIsAClearError) {
  testing::TempDir root;
  testing::writeBytes(root / "file", "not a folder");
  PosixFileSystem posix;
  try {
    (void)openProfile(root / "file/profile", posix);
    ADD_FAILURE() << "expected ProfileError";
  } catch (const ProfileError& e) {
    EXPECT_EQ(std::string(e.what()), "Cannot create the profile folder " + (root / "file/profile").string() +
                                         ": Not a directory");
  }

  struct Case {
    FileOp op;
    std::errc error;
    std::string said;
  };
  const std::string lock = (root / "prefs.lock").string();
  for (const Case& c :
       {Case{FileOp::LockExclusive, std::errc::permission_denied,
             "The lock file " + lock + " cannot be opened (Permission denied): it probably belongs to another user, "
                                       "for example from running Arena with sudo. Remove it (or give it back to "
                                       "yourself with chown), and start again."},
        Case{FileOp::WriteFile, std::errc::read_only_file_system,
             "Cannot write to the profile folder " + root.path().string() + ": Read-only file system"}}) {
    FaultyFileSystem faulty(posix);
    faulty.faultOn(c.op, {Fault::Mode::Fail, c.error, false});
    try {
      (void)openProfile(root.path(), faulty);
      ADD_FAILURE() << "expected ProfileError for " << fileOpName(c.op);
    } catch (const ProfileInUseError&) {
      ADD_FAILURE() << "not an in-use error";
    } catch (const ProfileError& e) {
      EXPECT_EQ(std::string(e.what()), c.said);
    }
  }
}

}  // namespace
}  // namespace arena::prefs
