/*
 * Opens profile folders and checks who gets in, what is recovered and what the player is told
 * otherwise. An opened profile holds its lock through its persistence object, so the scopes in
 * these tests decide when a folder is free again. Some refusals need a second process: those tests
 * fork a child that tries to open the folder and reports the outcome as its exit code, because a
 * GoogleTest failure recorded in a child never reaches the parent. The remaining tests place
 * links, pipes or plain files where the profile's own files or folders belong, or inject errors
 * through a wrapper.
 */
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "platform/prefs/faulty_file_system.h"
#include "platform/prefs/format.h"
#include "platform/prefs/open_profile.h"
#include "platform/prefs/posix_file_system.h"
#include "platform/prefs/profile_error.h"
#include "platform/prefs/profile_paths.h"
#include "support/temp_dir.h"

namespace arena::prefs {
namespace {

// Builds the whole expected text, so the tests also pin which folder and which pid are named.
std::string inUseMessage(const std::filesystem::path& dir, long pid) {
  return "The profile folder " + dir.string() + " is in use by another running Arena (pid " + std::to_string(pid) +
         "). Close it first, or use --profile DIR to play with another profile.";
}

// Three sessions on one folder. The inner blocks end the first two, which frees the lock;
// otherwise the next openProfile would be refused as in use.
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
    // submit only hands over the snapshot; waitDurable is what makes sure it has been saved before
    // the session ends.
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
  // A header with no end line is a damaged file. Both saves held the same progress, so the backup
  // gives back exactly what the player had.
  testing::writeBytes(ProfilePaths(dir).main, "arena-profile 1\n");
  OpenedProfile third = openProfile(dir, fs);
  EXPECT_EQ(third.entries, progress);
  ASSERT_EQ(third.notices.size(), 1U);
  EXPECT_NE(third.notices[0].find("the last good copy was loaded"), std::string::npos);
}

// The lock also works between two opens in one process, and the pid in the message is then our
// own.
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
  // Dropping the persistence object alone frees the folder, although the rest of the opened
  // profile is still alive.
  first.persistence.reset();
  EXPECT_NO_THROW((void)openProfile(dir.path(), fs));
}

TEST(PrefsOpen, AnotherProcessIsRefusedAndToldOurPid) {
  testing::TempDir dir;
  PosixFileSystem fs;
  // Takes only the lock, without opening a profile. The message expected from the child shows that
  // the holder's pid can be read from outside the process.
  const LockResult held = fs.lockExclusive(ProfilePaths(dir.path()).lock);
  ASSERT_TRUE(held.lock);
  // Read before the fork, since getpid in the child would return the child's own pid.
  const long parent = ::getpid();
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  // The child must leave through _exit: returning would run the rest of the tests a second time
  // and destroy its copy of the temporary folder object.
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
  // The exit code has a meaning only if the child ended by itself and was not killed by a signal.
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "1: opened anyway, 2: wrong message, 3: wrong error";
}

TEST(PrefsOpen, AFolderThatCannotBeCreatedOrWrittenIsAClearError) {
  testing::TempDir root;
  // A plain file in the place of a parent folder makes creation fail for root as well, which
  // missing permissions would not.
  testing::writeBytes(root / "file", "not a folder");
  PosixFileSystem posix;
  try {
    (void)openProfile(root / "file/profile", posix);
    ADD_FAILURE() << "expected ProfileError";
  } catch (const ProfileError& e) {
    EXPECT_EQ(std::string(e.what()), "Cannot create the profile folder " + (root / "file/profile").string() +
                                         ": Not a directory");
  }

  // An operation to fail, the error it fails with and the full message expected for it.
  struct Case {
    FileOp op;
    std::errc error;
    std::string said;
  };
  const std::string lock = (root / "prefs.lock").string();
  // The second case shows that opening already writes to the folder, so a read-only one is found
  // at the start and not at the first save.
  for (const Case& c :
       {Case{FileOp::LockExclusive, std::errc::permission_denied,
             "The lock file " + lock + " cannot be opened (Permission denied): it probably belongs to another user, "
                                       "for example from running Arena with sudo. Remove it (or give it back to "
                                       "yourself with chown), and start again."},
        Case{FileOp::WriteFile, std::errc::read_only_file_system,
             "Cannot write to the profile folder " + root.path().string() + ": Read-only file system"}}) {
    // A new wrapper for each case keeps the fault of one from reaching the next.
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

// The holder writes its pid just after taking the lock; a refusal in that
// moment must not name the previous (dead) holder, or no one.
TEST(PrefsOpen, TheInUseMessageNamesTheRunningHolderNeverADeadOneOrNone) {
  // Gets the pid of a process that has certainly ended: the child exits at once and the wait below
  // reaps it.
  const pid_t dead = ::fork();
  ASSERT_GE(dead, 0);
  if (dead == 0) ::_exit(0);
  ASSERT_EQ(::waitpid(dead, nullptr, 0), dead);
  // The lock file starts out with either the dead process's pid or nothing, the two things a
  // reader can find before the new holder has written its own.
  for (const std::string& before : {std::to_string(dead) + "\n", std::string()}) {
    testing::TempDir dir;
    const ProfilePaths paths(dir.path());
    testing::writeBytes(paths.lock, before);
    // Takes the lock by hand instead of through PosixFileSystem, to stop between locking and
    // writing the pid.
    const int fd = ::open(paths.lock.c_str(), O_RDWR | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::flock(fd, LOCK_EX), 0);  // a new holder, its pid not written yet
    // The pid arrives 30 ms late, so openProfile must wait for it and not report what it reads
    // first.
    std::thread late([fd] {
      std::this_thread::sleep_for(std::chrono::milliseconds(30));
      const std::string pid = std::to_string(::getpid()) + "\n";
      // pwrite does not shorten the file: "987" written over "12345" leaves "987", a newline, then
      // "5" and a newline. The pid is therefore the first line and not the whole content.
      EXPECT_EQ(::pwrite(fd, pid.data(), pid.size(), 0), static_cast<ssize_t>(pid.size()));
    });
    PosixFileSystem fs;
    try {
      (void)openProfile(dir.path(), fs);
      ADD_FAILURE() << "expected ProfileInUseError";
    } catch (const ProfileInUseError& e) {
      EXPECT_EQ(std::string(e.what()), inUseMessage(dir.path(), ::getpid())) << "before: '" << before << "'";
    }
    // The thread writes through fd, so it has to finish before fd is closed.
    late.join();
    ::close(fd);
  }
}

// Links at the names the game writes are never written through: the lock and
// a link to a file elsewhere is refused; the temporary file's link (symbolic
// or hard) is replaced, and what it led to stays as it was.
TEST(PrefsOpen, LinksAtItsFileNamesAreNeverWrittenThrough) {
  testing::TempDir dir;
  testing::TempDir elsewhere;
  const ProfilePaths paths(dir.path());
  // Lies outside the profile folder, and its unchanged content is the proof that no write went
  // through a link.
  const std::filesystem::path victim = elsewhere / "important";
  testing::writeBytes(victim, "keep me");
  PosixFileSystem fs;

  std::filesystem::create_symlink(victim, paths.lock);
  try {
    (void)openProfile(dir.path(), fs);
    ADD_FAILURE() << "expected ProfileError";
  } catch (const ProfileError& e) {
    EXPECT_EQ(std::string(e.what()), "The lock file " + paths.lock.string() +
                                         " is a symbolic link, which Arena never writes through. Remove it and "
                                         "start again.");
  }
  std::filesystem::remove(paths.lock);
  // A pipe gets its own message, and opening must return with an error instead of waiting for the
  // other end.
  ASSERT_EQ(::mkfifo(paths.lock.c_str(), 0644), 0);
  try {
    (void)openProfile(dir.path(), fs);
    ADD_FAILURE() << "expected ProfileError";
  } catch (const ProfileError& e) {
    EXPECT_EQ(std::string(e.what()),
              "The lock file " + paths.lock.string() + " is a named pipe, not a file. Remove it and start again.");
  }
  std::filesystem::remove(paths.lock);

  // A hard link cannot be told from a plain file by is_symlink, and writing into it would change
  // the victim. The name has to be removed and a new file made, which covers both kinds.
  for (const bool hard : {false, true}) {
    SCOPED_TRACE(hard ? "hard link" : "symbolic link");
    std::filesystem::remove(paths.temp);
    if (hard) {
      std::filesystem::create_hard_link(victim, paths.temp);
    } else {
      std::filesystem::create_symlink(victim, paths.temp);
    }
    OpenedProfile opened = openProfile(dir.path(), fs);
    opened.persistence->submit(std::make_shared<const Entries>(Entries{{"coins", 5}}));
    EXPECT_TRUE(opened.persistence->waitDurable());
    EXPECT_EQ(testing::readBytes(victim), "keep me");
    // Had the symbolic link been kept and renamed into place, the main file would now be a link to
    // the victim.
    EXPECT_FALSE(std::filesystem::is_symlink(paths.main));
  }
}

// A lock file left by `sudo arena` belongs to root: the player is told which
// file it is and what to do. Needs root to make the file and a user to drop to.
TEST(PrefsOpen, ALockFileOfAnotherUserIsNamedWithWhatToDo) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs root, to leave a root-owned lock file and drop to another user";
  testing::TempDir dir;
  const ProfilePaths paths(dir.path());
  constexpr uid_t kNobody = 65534;
  // The folder is given to the other user, so that only the lock file stands in the way and the
  // error is about nothing else.
  ASSERT_EQ(::chown(dir.path().c_str(), kNobody, kNobody), 0);
  testing::writeBytes(paths.lock, "1\n");  // root's, mode 0644
  ::chmod(paths.lock.c_str(), 0644);
  // Giving up root cannot be undone, so only a child does it and the test process keeps its
  // rights.
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // The group comes first: once setuid has given up root, setgid would no longer be allowed.
    // Exit code 4 marks a failed drop, which the parent turns into a skip and not a failure.
    if (::setgid(kNobody) != 0 || ::setuid(kNobody) != 0) ::_exit(4);
    int code = 1;
    try {
      PosixFileSystem fs;
      (void)openProfile(dir.path(), fs);
    } catch (const ProfileError& e) {
      code = std::string(e.what()) == "The lock file " + paths.lock.string() +
                                          " cannot be opened (Permission denied): it probably belongs to another "
                                          "user, for example from running Arena with sudo. Remove it (or give it "
                                          "back to yourself with chown), and start again."
                 ? 0
                 : 2;
    }
    ::_exit(code);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  if (WEXITSTATUS(status) == 4) GTEST_SKIP() << "could not drop to uid " << kNobody;
  EXPECT_EQ(WEXITSTATUS(status), 0) << "1: opened anyway, 2: wrong message";
}

}  // namespace
}  // namespace arena::prefs
