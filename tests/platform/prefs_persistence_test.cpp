#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>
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
// exactly once, whether it rewrites the file or appends to it.
class GatedFileSystem : public PosixFileSystem {
 public:
  std::error_code syncFile(const std::filesystem::path& file) override {
    {
      std::unique_lock lock(mutex_);
      ++started_;
      changed_.notify_all();
      changed_.wait(lock, [this] { return open_; });
    }
    return PosixFileSystem::syncFile(file);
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
                         " (writing prefs.txt.tmp: No space left on device). The game goes on and will try again at "
                         "your next change; your earlier save is kept.");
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

}  // namespace
}  // namespace arena::prefs
