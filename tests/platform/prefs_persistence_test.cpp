#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>
#include <string_view>
#include <thread>

#include "platform/prefs/atomic_save.h"
#include "platform/prefs/faulty_file_system.h"
#include "platform/prefs/file_persistence.h"
#include "platform/prefs/format.h"
#include "platform/prefs/posix_file_system.h"
#include "support/temp_dir.h"

namespace arena::prefs {
namespace {

Snapshot snapshotWithCoins(int coins) { return std::make_shared<const Entries>(Entries{{"coins", coins}}); }

// Holds every save at its flush until the test opens the gate, so a test can
// see what submit() does while a save is in flight. A save flushes the profile
// exactly once, whether it rewrites the file or writes a record into it.
class GatedFileSystem : public PosixFileSystem {
 public:
  std::error_code syncFile(const std::filesystem::path& file) override {
    gate();
    return PosixFileSystem::syncFile(file);
  }
  std::error_code syncData(const std::filesystem::path& file) override {
    gate();
    return PosixFileSystem::syncData(file);
  }
  void waitForWrites(int n) {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [&] { return started_ >= n; });
  }
  int writesStarted() {
    std::lock_guard lock(mutex_);
    return started_;
  }
  void open() {
    std::lock_guard lock(mutex_);
    open_ = true;
    changed_.notify_all();
  }

 private:
  void gate() {
    std::unique_lock lock(mutex_);
    ++started_;
    changed_.notify_all();
    changed_.wait(lock, [this] { return open_; });
  }

  std::mutex mutex_;
  std::condition_variable changed_;
  int started_ = 0;
  bool open_ = false;
};

class PrefsPersistence : public ::testing::Test {
 protected:
  Entries onDisk() const {
    ParseResult r = parseProfile(testing::readBytes(paths.main));
    EXPECT_TRUE(r.ok()) << r.error->describe();
    return r.entries;
  }

  testing::TempDir dir;
  ProfilePaths paths{dir.path()};
};

TEST_F(PrefsPersistence, ManyQuickSnapshotsEndWithTheNewestOnDisk) {
  PosixFileSystem fs;
  FilePersistence persistence(fs, paths);
  EXPECT_TRUE(persistence.waitDurable());  // nothing submitted yet
  for (int i = 1; i <= 500; ++i) persistence.submit(snapshotWithCoins(i));
  EXPECT_TRUE(persistence.waitDurable());
  EXPECT_EQ(onDisk(), *snapshotWithCoins(500));
  EXPECT_TRUE(persistence.takeNotices().empty());
}

TEST_F(PrefsPersistence, ANewerSnapshotReplacesOneThatHasNotStarted) {
  GatedFileSystem fs;
  FilePersistence persistence(fs, paths);
  persistence.submit(snapshotWithCoins(1));
  fs.waitForWrites(1);
  for (int i = 2; i <= 4; ++i) persistence.submit(snapshotWithCoins(i));  // returns while the disk is held
  EXPECT_EQ(fs.writesStarted(), 1);
  fs.open();
  EXPECT_TRUE(persistence.waitDurable());
  EXPECT_EQ(fs.writesStarted(), 2);  // 1, then only the newest waiting one
  EXPECT_EQ(onDisk(), *snapshotWithCoins(4));
}

TEST_F(PrefsPersistence, ShutdownWritesTheNewestSnapshot) {
  GatedFileSystem fs;
  auto persistence = std::make_unique<FilePersistence>(fs, paths);
  persistence->submit(snapshotWithCoins(1));
  fs.waitForWrites(1);
  persistence->submit(snapshotWithCoins(2));
  std::thread shutdown([&] { persistence.reset(); });
  fs.open();
  shutdown.join();
  EXPECT_EQ(onDisk(), *snapshotWithCoins(2));
}

TEST_F(PrefsPersistence, FailureIsToldOnceAndTheNextSnapshotRetries) {
  PosixFileSystem posix;
  ASSERT_FALSE(saveAtomically(posix, paths, encodeProfile(*snapshotWithCoins(1))));
  FaultyFileSystem fs(posix);
  FilePersistence persistence(fs, paths);

  fs.faultOn(FileOp::WriteFile, {Fault::Mode::Fail, std::errc::no_space_on_device, true}, true);
  persistence.submit(snapshotWithCoins(2));
  EXPECT_FALSE(persistence.waitDurable());
  const std::vector<std::string> told = persistence.takeNotices();
  ASSERT_EQ(told.size(), 1U);
  EXPECT_EQ(told[0], "Could not save your progress to " + paths.main.string() +
                         " (writing prefs.txt.tmp: No space left on device). The game goes on and keeps trying; your "
                         "earlier save is kept.");
  persistence.submit(snapshotWithCoins(3));
  EXPECT_FALSE(persistence.waitDurable());
  EXPECT_TRUE(persistence.takeNotices().empty());  // the same trouble is not repeated
  EXPECT_EQ(onDisk(), *snapshotWithCoins(1));
  EXPECT_FALSE(std::filesystem::exists(paths.temp));

  fs.clearFaults();
  persistence.submit(snapshotWithCoins(4));
  EXPECT_TRUE(persistence.waitDurable());
  EXPECT_EQ(persistence.takeNotices(), std::vector<std::string>{"Saving works again; your progress is saved."});
  EXPECT_EQ(onDisk(), *snapshotWithCoins(4));

  persistence.submit(snapshotWithCoins(5));
  EXPECT_TRUE(persistence.waitDurable());
  EXPECT_TRUE(persistence.takeNotices().empty());
}

// The folder is flushed after the rename: the new file is in place, so the
// player is told that, not that the earlier save is kept.
TEST_F(PrefsPersistence, AFailedFolderSyncAlsoCountsAsAFailure) {
  PosixFileSystem posix;
  FaultyFileSystem fs(posix);
  FilePersistence persistence(fs, paths);
  fs.faultOn(FileOp::SyncDirectory, {Fault::Mode::Fail, std::errc::io_error, false});
  persistence.submit(snapshotWithCoins(1));
  EXPECT_FALSE(persistence.waitDurable());
  const std::vector<std::string> told = persistence.takeNotices();
  ASSERT_EQ(told.size(), 1U);
  EXPECT_NE(told[0].find("the new save is in place but may not be on the disk yet."), std::string::npos) << told[0];
  EXPECT_EQ(told[0].find("earlier save is kept"), std::string::npos) << told[0];
  EXPECT_EQ(onDisk(), *snapshotWithCoins(1));
  persistence.submit(snapshotWithCoins(2));
  EXPECT_TRUE(persistence.waitDurable());
  EXPECT_EQ(persistence.takeNotices().size(), 1U);
}

// A failed save is not left waiting for the player's next change: the writer
// tries it again on its own, and waiting for the disk (pause, quit) tries it
// again at once.
TEST_F(PrefsPersistence, AFailedSaveIsTriedAgainWithoutANewChange) {
  PosixFileSystem posix;
  FaultyFileSystem fs(posix);
  {
    FilePersistence persistence(fs, paths);
    fs.faultOn(FileOp::WriteFile, {Fault::Mode::Fail, std::errc::no_space_on_device, false}, true);
    persistence.submit(snapshotWithCoins(2));
    EXPECT_FALSE(persistence.waitDurable());
    fs.clearFaults();
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    std::vector<std::string> told;
    while (told.size() < 2 && std::chrono::steady_clock::now() < deadline) {
      for (std::string& line : persistence.takeNotices()) told.push_back(std::move(line));
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ASSERT_EQ(told.size(), 2U);
    EXPECT_EQ(told[1], "Saving works again; your progress is saved.");
    EXPECT_EQ(onDisk(), *snapshotWithCoins(2));
  }
  {
    FilePersistence persistence(fs, paths);
    fs.faultOn(FileOp::WriteFile, {Fault::Mode::Fail, std::errc::no_space_on_device, false}, true);
    persistence.submit(snapshotWithCoins(3));
    EXPECT_FALSE(persistence.waitDurable());
    fs.clearFaults();
    EXPECT_TRUE(persistence.waitDurable());  // quit: the space is back
    EXPECT_EQ(onDisk(), *snapshotWithCoins(3));
  }
}

// A full disk whose failing writes are held before they return, so a test can
// mend the disk while a write that already met it is still under way.
class HeldFullDisk : public PosixFileSystem {
 public:
  std::error_code writeFile(const std::filesystem::path& file, std::string_view bytes) override {
    std::unique_lock lock(mutex_);
    if (!full_) {
      lock.unlock();
      return PosixFileSystem::writeFile(file, bytes);
    }
    ++failing_;
    changed_.notify_all();
    changed_.wait(lock, [this] { return released_; });
    return std::make_error_code(std::errc::no_space_on_device);
  }
  void waitForAFailingWrite() {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return failing_ > 0; });
  }
  void mend() {
    std::lock_guard lock(mutex_);
    full_ = false;
  }
  void release() {
    std::lock_guard lock(mutex_);
    released_ = true;
    changed_.notify_all();
  }

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  bool full_ = true;
  int failing_ = 0;
  bool released_ = false;
};

// Quit comes while the writer's save is failing on a disk that has just
// mended: quitting does not report that stale failure, it saves.
TEST_F(PrefsPersistence, WaitingForTheDiskTriesAgainAfterAWriteThatMetItBeforeItMended) {
  HeldFullDisk fs;
  FilePersistence persistence(fs, paths);
  persistence.submit(snapshotWithCoins(1));
  fs.waitForAFailingWrite();  // on the writer thread
  fs.mend();
  // The held write returns its failure a moment after waitDurable() starts
  // waiting for it. Were it to return earlier, the test would still pass,
  // only without the overlap it is about.
  std::thread releaser([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    fs.release();
  });
  EXPECT_TRUE(persistence.waitDurable());
  releaser.join();
  EXPECT_EQ(onDisk(), *snapshotWithCoins(1));
  const std::vector<std::string> told = persistence.takeNotices();
  ASSERT_EQ(told.size(), 2U);
  EXPECT_EQ(told[1], "Saving works again; your progress is saved.");
}

// The writer backs off: a disk that stays full is not hammered.
TEST_F(PrefsPersistence, RetriesBackOff) {
  PosixFileSystem posix;
  FaultyFileSystem fs(posix);
  FilePersistence persistence(fs, paths);
  fs.faultOn(FileOp::WriteFile, {Fault::Mode::Fail, std::errc::no_space_on_device, false}, true);
  persistence.submit(snapshotWithCoins(1));
  EXPECT_FALSE(persistence.waitDurable());
  std::this_thread::sleep_for(FilePersistence::kFirstRetry * 4);
  std::size_t writes = 0;
  for (const std::string& call : fs.calls()) writes += call.rfind("writeFile ", 0) == 0 ? 1U : 0U;
  // The first try, then retries after 250 and 500 ms (and perhaps a third at 1 s, on a slow machine).
  EXPECT_GE(writes, 2U);
  EXPECT_LE(writes, 4U);
}

// A cleanup removes the lock file mid-session and a second game takes a new
// one: the first game stops saving, with a notice, and never mixes its
// progress into the second game's file.
TEST_F(PrefsPersistence, StopsSavingWhenTheLockFileIsNoLongerTheOneHeld) {
  PosixFileSystem fs;
  for (const bool replaced : {false, true}) {
    SCOPED_TRACE(replaced ? "replaced" : "removed");
    std::filesystem::remove_all(dir.path());
    std::filesystem::create_directories(dir.path());
    LockResult first = fs.lockExclusive(paths.lock);
    ASSERT_TRUE(first.lock);
    FilePersistence game(fs, paths, std::move(first.lock));
    game.submit(snapshotWithCoins(1));
    ASSERT_TRUE(game.waitDurable());

    std::filesystem::remove(paths.lock);
    std::unique_ptr<FilePersistence> second;
    if (replaced) {
      LockResult other = fs.lockExclusive(paths.lock);
      ASSERT_TRUE(other.lock) << other.error.message();
      second = std::make_unique<FilePersistence>(fs, paths, std::move(other.lock));
      second->submit(std::make_shared<const Entries>(Entries{{"pistol", 1}}));
      ASSERT_TRUE(second->waitDurable());
    }
    game.submit(snapshotWithCoins(2));
    EXPECT_FALSE(game.waitDurable());
    const std::vector<std::string> told = game.takeNotices();
    ASSERT_EQ(told.size(), 1U);
    EXPECT_EQ(told[0], "Stopped saving your progress to " + paths.main.string() + ": the lock file " +
                           paths.lock.string() + (replaced ? " was replaced" : " was removed") +
                           " while this game ran. Another Arena may be using the folder now; what you do from here "
                           "on is not saved. Close every Arena on this profile and start again.");
    game.submit(snapshotWithCoins(3));
    EXPECT_FALSE(game.waitDurable());
    EXPECT_TRUE(game.takeNotices().empty());
    EXPECT_EQ(onDisk(), (replaced ? Entries{{"pistol", 1}} : *snapshotWithCoins(1)));
  }
}

// The same when the lock stays but another program puts a different profile
// file in place: appending to it would mix the two.
TEST_F(PrefsPersistence, StopsSavingWhenTheProfileFileWasReplaced) {
  PosixFileSystem fs;
  FilePersistence game(fs, paths);
  game.submit(snapshotWithCoins(1));
  ASSERT_TRUE(game.waitDurable());
  const ProfilePaths elsewhere(dir / "other");
  std::filesystem::create_directories(elsewhere.dir);
  ASSERT_FALSE(saveAtomically(fs, elsewhere, encodeProfile({{"pistol", 1}})));
  std::filesystem::rename(elsewhere.main, paths.main);
  game.submit(snapshotWithCoins(2));
  EXPECT_FALSE(game.waitDurable());
  const std::vector<std::string> told = game.takeNotices();
  ASSERT_EQ(told.size(), 1U);
  EXPECT_NE(told[0].find("was replaced by another program while this game ran"), std::string::npos) << told[0];
  EXPECT_EQ(onDisk(), (Entries{{"pistol", 1}}));
}

}  // namespace
}  // namespace arena::prefs
